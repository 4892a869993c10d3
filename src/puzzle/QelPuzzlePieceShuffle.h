// The order the pieces of a new board are tried in by the tray packer: a uniform shuffle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

// A minimal-standard linear congruential generator (multiplier 48271, modulus 2^31 − 1) seeded
// with one value of the system random device; the seed is reduced modulo the modulus, 0 becoming 1.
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
    // are swapped when j is not 0. Fewer than two items stay as they are.
    template <class T>
    static void shuffle(std::vector<T>& items, std::uint32_t seed) {
        if (items.size() < 2) {
            return;
        }
        std::minstd_rand generator(seed);
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1 - i);
            const std::size_t j = pick(generator);
            if (j != 0) {
                std::swap(items[i], items[i + j]);
            }
        }
    }
};
