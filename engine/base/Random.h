// The engine's one shared pseudo-random generator, so a test can seed everything at once.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The process-wide generator; seeded from std::random_device on first use.
    static std::mt19937& generator();

    // Restarts the sequence; tests call this for repeatable runs.
    static void setSeed(std::uint32_t seed);

    // Uniform in [lo, hi], both ends included; lo and hi may come in either order.
    static int randomInt(int lo, int hi);
};

}  // namespace engine
