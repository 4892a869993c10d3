// The game's eight short sound effects, played under the one sound setting.
#pragma once

#include <string>

// There is no music: the game manager's sound setting switches every effect on or off. The manager
// reads that setting through the installed sound switch, which the launch wiring answers from the
// game manager (the game manager's layer lies above this one). Effects are fire-and-forget and may
// overlap. Main thread only.
class QelPuzzleSoundManager {
public:
    // The one manager, made on first use.
    static QelPuzzleSoundManager* create();
    // Whether sound is on; set once for the whole run. None installed: sound is on.
    using SoundSwitch = bool (*)();
    static void setSoundSwitch(SoundSwitch isSoundOn);
    // Shuts the audio engine down and forgets the manager (at process end, and between tests).
    static void destroyInstance();

    // Stops every sound, then preloads the eight effects in their fixed order.
    void preLoadAllSound();

    // Each plays its effect once at full volume when sound is on, and does nothing when it is off.
    void playStageStartSFX();
    void playStageCompleteSFX();
    void playOptionalPickSFX();
    void playOptionalDropSFX();
    void playHintSFX();
    void playGeneralBtnSFX();
    void playSlideMenuOutSFX();
    void playSlideMenuCloseSFX();

    void stopAllSound();
    void pauseAllSound();
    // Resumes the paused sounds when sound is on; stops them when it is off.
    void resumeAllSound();

    // The id the audio engine gave the most recently started effect (0 before the first).
    int getLastAudioID() const { return lastAudioID_; }

    // "res/SoundFiles/" + name + ".wav".
    static std::string soundPath(const std::string& name);

private:
    QelPuzzleSoundManager() = default;
    ~QelPuzzleSoundManager();
    void play(const char* name);

    int lastAudioID_ = 0;
};
