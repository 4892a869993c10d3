// The order the pieces of a new board are tried in by the tray packer: a uniform shuffle.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/SeededRandom.h"

// Drawn with engine::SeededRandom (std::mt19937 and our own arithmetic over it), seeded with one
// value of the system random device, so that one seed is the same board on every platform.
class QelPuzzlePieceShuffle {
public:
    // Every following shuffle is seeded with `seed` instead of the random device, so a board comes
    // out the same each time (tests and scripts); nullopt returns to the device.
    static void setSeedOverride(std::optional<std::uint32_t> seed);
    static std::optional<std::uint32_t> getSeedOverride();
    // The override, or one value from "/dev/urandom" (logged, and the engine's shared generator
    // used instead, when the device cannot be opened).
    static std::uint32_t drawSeed();

    // For each position i but the last, j is drawn from 0...(count − 1 − i) and items i and i + j
    // are swapped when j is not 0 (SeededRandom::shuffle). Fewer than two items stay as they are.
    template <class T>
    static void shuffle(std::vector<T>& items, std::uint32_t seed) {
        engine::SeededRandom(seed).shuffle(items);
    }
};
