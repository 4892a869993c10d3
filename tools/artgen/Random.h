// A seeded pseudo-random stream, so scattered decoration comes out the same on every run.
#pragma once

#include <cstdint>

namespace artgen {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Uniform in [0, 1).
    double next() {
        // xorshift64*: small, fast and good enough for placing confetti.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
    }

    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint64_t state_;
};

}  // namespace artgen
