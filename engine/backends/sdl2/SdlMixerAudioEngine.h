// The desktop audio engine: short effects mixed by SDL2_mixer.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/platform/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
public:
    // Maps a file name as the game gives it to a path on disk ("" when there is none); without a
    // resolver names are used as paths. The device is opened on first use, not here.
    using PathResolver = std::function<std::string(const std::string& file)>;

    explicit SdlMixerAudioEngine(PathResolver resolver = {});
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    // A file that is missing or cannot be decoded is logged once and never retried until end().
    void preload(const std::string& file) override;
    int play(const std::string& file, bool loop, float volume) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

private:
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& file);

    PathResolver resolver_;
    bool deviceOpen_ = false;
    bool deviceFailed_ = false;
    int channels_ = 0;
    int nextId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // a null chunk marks a file already reported bad
};

}  // namespace engine
