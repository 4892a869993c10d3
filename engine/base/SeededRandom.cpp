// The replayable draws' arithmetic over std::mt19937's words.
#include "engine/base/SeededRandom.h"

#include <numeric>

namespace engine {

std::uint32_t SeededRandom::below(std::uint32_t n) {
    // 2^32 mod n, in 32-bit arithmetic: (2^32 − n) mod n. Words from 2^32 minus that on would make
    // the low results more likely, so they are drawn again.
    const std::uint32_t excess = (0u - n) % n;
    std::uint32_t word = static_cast<std::uint32_t>(engine_());
    while (word > UINT32_MAX - excess) {
        word = static_cast<std::uint32_t>(engine_());
    }
    return word % n;
}

int SeededRandom::between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    if (span > UINT32_MAX) {
        // The whole int range: every word is a value.
        return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::uint32_t>(engine_()));
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + below(static_cast<std::uint32_t>(span)));
}

double SeededRandom::unit() {
    const auto high = static_cast<std::uint32_t>(engine_()) >> 5;
    const auto low = static_cast<std::uint32_t>(engine_()) >> 6;
    return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) * (1.0 / 9007199254740992.0);
}

double SeededRandom::uniform(double lo, double hi) {
    return lo + (hi - lo) * unit();
}

std::size_t SeededRandom::weighted(std::span<const std::uint32_t> weights) {
    const std::uint32_t total = std::accumulate(weights.begin(), weights.end(), std::uint32_t{0});
    std::uint32_t rest = below(total);
    std::size_t index = 0;
    while (rest >= weights[index]) {
        rest -= weights[index];
        ++index;
    }
    return index;
}

}  // namespace engine
