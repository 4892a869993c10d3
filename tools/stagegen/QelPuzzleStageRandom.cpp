// xoshiro256** with splitmix64 seeding; bounded draws by rejection so every value is equally likely.
#include "tools/stagegen/QelPuzzleStageRandom.h"

namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

QelPuzzleStageRandom::QelPuzzleStageRandom(std::uint64_t seed) {
    // splitMix steps `seed` through its reference, so the four words come from four different
    // inputs. Its mixing is one-to-one, so at most one word can be zero; an all-zero state would
    // make next() return zero forever.
    for (std::uint64_t& word : state_) {
        word = splitMix(seed);
    }
}

std::uint64_t QelPuzzleStageRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below; the order of these updates fixes the sequence and so
    // the stages.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int QelPuzzleStageRandom::below(int bound) {
    const auto range = static_cast<std::uint64_t>(bound);
    // The largest multiple of `range` that fits, so each remainder has equally many values below
    // it. For bound 10, UINT64_MAX ends in 5, so the top six values are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value = next();
    while (value >= limit) {
        value = next();
    }
    return static_cast<int>(value % range);
}

int QelPuzzleStageRandom::between(int low, int high) {
    return low + below(high - low + 1);
}

bool QelPuzzleStageRandom::percent(int chance) {
    return below(100) < chance;
}
