// The game's eight sound effects: their file names and how each is synthesised.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/soundgen/PcmSound.h"

namespace soundgen {

struct SoundEffect {
    // File stem: the game plays "res/SoundFiles/" + name + ".wav".
    std::string_view name;
    PcmSound (*render)();
};

// In the game's preload order. Every render is deterministic: the same samples on every call.
std::span<const SoundEffect> soundEffects();

// The file name of an effect inside the sound folder (name + ".wav").
std::string soundFileName(const SoundEffect& effect);

}  // namespace soundgen
