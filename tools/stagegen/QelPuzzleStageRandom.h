// The generator's own seeded random numbers (xoshiro256**, seeded through splitmix64): unlike the
// standard distributions, its sequence is fixed, so the same seed writes the same stages everywhere.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class QelPuzzleStageRandom {
public:
    explicit QelPuzzleStageRandom(std::uint64_t seed);

    std::uint64_t next();

    // Uniform in [0, bound); bound must be positive.
    int below(int bound);

    // Uniform in [low, high], both included; requires low <= high.
    int between(int low, int high);

    // True with the given chance in percent.
    bool percent(int chance);

    // Fisher-Yates over the whole vector.
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(below(static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t state_[4];
};
