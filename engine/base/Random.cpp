// Shared Mersenne Twister.
#include "engine/base/Random.h"

#include <utility>

namespace engine {

// One generator serves the whole process, so setSeed() restarts the sequence for everyone drawing
// from it. Nothing here locks it: concurrent use from several threads would race.
std::mt19937& Random::generator() {
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}

void Random::setSeed(std::uint32_t seed) {
    generator().seed(seed);
}

int Random::randomInt(int lo, int hi) {
    // The distribution requires lo <= hi.
    if (hi < lo) {
        std::swap(lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

}  // namespace engine
