// The sound-effect player the game talks to; the backend installs the real or a recording one.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
public:
    // Returned by play() when nothing could be started (missing or undecodable file, no device).
    static constexpr int kInvalidAudioId = -1;

    virtual ~AudioEngine() = default;

    // Decodes the file ahead of its first play; a file that cannot be read is logged and skipped.
    virtual void preload(const std::string& file) = 0;

    // Starts the file (decoding it first if it was not preloaded) and returns an id that is unique
    // for the life of the engine, or kInvalidAudioId. volume is clamped to [0, 1].
    virtual int play(const std::string& file, bool loop = false, float volume = 1.0f) = 0;

    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    // Resumes what pauseAll paused; sounds stopped in between stay stopped.
    virtual void resumeAll() = 0;

    // Stops everything and frees every decoded sound. The engine stays usable: a later play starts afresh.
    virtual void end() = 0;
};

}  // namespace engine
