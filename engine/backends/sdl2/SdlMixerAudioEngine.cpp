// Plays effects through SDL2_mixer, one mixer channel per sound in flight.
#include "engine/backends/sdl2/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Turns file names into decoded chunks held in one map and plays each on the first free mixer
// channel. Both preload() and play() go through chunkFor(), which opens the device before it loads
// anything, so a preload only moves that cost earlier. A failed open is remembered and makes later
// calls return quietly. The destructor and end() share one teardown, after which the next sound
// starts from a closed device.
constexpr int kInitialChannels = 16;
// Effects are short and fire-and-forget: a busy mixer grows up to this many before a sound is dropped.
constexpr int kMaxChannels = 64;

}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine(PathResolver resolver) : resolver_(std::move(resolver)) {}

SdlMixerAudioEngine::~SdlMixerAudioEngine() { end(); }

bool SdlMixerAudioEngine::openDevice() {
    if (deviceOpen_ || deviceFailed_) {
        return deviceOpen_;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::format("Audio: no audio subsystem (%s); sounds stay silent", SDL_GetError());
        deviceFailed_ = true;
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::format("Audio: cannot open the audio device (%s); sounds stay silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceFailed_ = true;
        return false;
    }
    channels_ = Mix_AllocateChannels(kInitialChannels);
    deviceOpen_ = true;
    return true;
}

// A device that will not open returns before the map is touched, so the file is not marked bad and
// can load after end(). The device comes first because Mix_LoadWAV converts samples to its output
// format.
Mix_Chunk* SdlMixerAudioEngine::chunkFor(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    if (!openDevice()) {
        return nullptr;
    }
    const std::string path = resolver_ ? resolver_(file) : file;
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Log::format("Audio: cannot load sound %s (%s)", file.c_str(),
                    path.empty() ? "file not found" : Mix_GetError());
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

void SdlMixerAudioEngine::preload(const std::string& file) { chunkFor(file); }

int SdlMixerAudioEngine::play(const std::string& file, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(file);
    if (chunk == nullptr) {
        return kInvalidAudioId;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Doubling takes the pool from 16 to 32 to 64 channels; at 64 a further sound is refused.
    if (channel < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::format("Audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
        return kInvalidAudioId;
    }
    // NaN passes through std::clamp unchanged and has no integer value, so it plays at full
    // volume. A level of 0.5 becomes 64 of 128.
    const float level = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    return nextId_++;
}

void SdlMixerAudioEngine::stopAll() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
    }
}

void SdlMixerAudioEngine::pauseAll() {
    if (deviceOpen_) {
        Mix_Pause(-1);
    }
}

void SdlMixerAudioEngine::resumeAll() {
    if (deviceOpen_) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioEngine::end() {
    if (deviceOpen_) {
        // Channels stop before their chunks are freed, and chunks go before the mixer closes. A
        // second call finds nothing to release.
        Mix_HaltChannel(-1);
        for (const auto& entry : chunks_) {
            if (entry.second != nullptr) {
                Mix_FreeChunk(entry.second);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    deviceOpen_ = false;
    deviceFailed_ = false;
    channels_ = 0;
}

}  // namespace engine
