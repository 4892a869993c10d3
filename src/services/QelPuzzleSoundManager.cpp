// Sound effects through the engine's audio engine.
#include "src/services/QelPuzzleSoundManager.h"

#include <array>

#include "engine/platform/Services.h"

namespace {

// Plays short sound effects by name through the engine's audio engine, gated by one installed
// switch. The named methods hand a fixed file name to play(), which asks the switch at that
// moment, builds the path and keeps the returned id. This pointer holds the single manager:
// create() fills it, and the destructor ends the audio engine and clears it so that a later
// create() starts afresh. The switch lives outside the object, so it can be installed before
// create() and outlasts destroyInstance().
QelPuzzleSoundManager* instance = nullptr;

constexpr std::array<const char*, 8> kPreloadOrder{
    "Block_Drop",           "Block_Hint",      "Block_Pickup",     "Block_PuzzleOpens",
    "Block_PuzzleComplete", "CF_SideBar_Open", "CF_SideBar_Close", "CF_GenericClick",
};

QelPuzzleSoundManager::SoundSwitch soundSwitch = nullptr;

bool soundOn() {
    return soundSwitch == nullptr || soundSwitch();
}

}  // namespace

void QelPuzzleSoundManager::setSoundSwitch(SoundSwitch isSoundOn) {
    soundSwitch = isSoundOn;
}

QelPuzzleSoundManager* QelPuzzleSoundManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleSoundManager();
    }
    return instance;
}

void QelPuzzleSoundManager::destroyInstance() {
    // Deleting null does nothing, so a call with no manager alive leaves the audio engine
    // untouched.
    delete instance;
}

QelPuzzleSoundManager::~QelPuzzleSoundManager() {
    engine::Services::audio().end();
    instance = nullptr;
}

std::string QelPuzzleSoundManager::soundPath(const std::string& name) {
    return "res/SoundFiles/" + name + ".wav";
}

void QelPuzzleSoundManager::preLoadAllSound() {
    engine::AudioEngine& audio = engine::Services::audio();
    audio.stopAll();
    for (const char* name : kPreloadOrder) {
        audio.preload(soundPath(name));
    }
}

void QelPuzzleSoundManager::play(const char* name) {
    if (soundOn()) {
        // With sound off the earlier id stays, so getLastAudioID() may name an older effect.
        lastAudioID_ = engine::Services::audio().play(soundPath(name), false, 1.0f);
    }
}

void QelPuzzleSoundManager::playStageStartSFX() { play("Block_PuzzleOpens"); }
void QelPuzzleSoundManager::playStageCompleteSFX() { play("Block_PuzzleComplete"); }
void QelPuzzleSoundManager::playOptionalPickSFX() { play("Block_Pickup"); }
void QelPuzzleSoundManager::playOptionalDropSFX() { play("Block_Drop"); }
void QelPuzzleSoundManager::playHintSFX() { play("Block_Hint"); }
void QelPuzzleSoundManager::playGeneralBtnSFX() { play("CF_GenericClick"); }
void QelPuzzleSoundManager::playSlideMenuOutSFX() { play("CF_SideBar_Open"); }
void QelPuzzleSoundManager::playSlideMenuCloseSFX() { play("CF_SideBar_Close"); }

void QelPuzzleSoundManager::stopAllSound() {
    engine::Services::audio().stopAll();
}

void QelPuzzleSoundManager::pauseAllSound() {
    engine::Services::audio().pauseAll();
}

void QelPuzzleSoundManager::resumeAllSound() {
    if (soundOn()) {
        engine::Services::audio().resumeAll();
    } else {
        // Paused sounds are dropped here, so turning sound on later does not bring them back.
        engine::Services::audio().stopAll();
    }
}
