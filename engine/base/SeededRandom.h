// Random draws that replay: one seed gives the same numbers with every compiler, standard library and CPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// std::mt19937's output is fixed by the C++ standard, but what the standard distributions and
// std::shuffle make of it is not: libstdc++ and libc++ turn the same engine words into different
// numbers, so a seed chosen on the desktop would mean another board on the phone. Every draw here is
// our own arithmetic over the engine's 32-bit words, written down so that any port can repeat it:
//   below(n)      a word w is drawn until w < 2^32 − (2^32 mod n); the result is w mod n
//   between(a, b) a + below(b − a + 1), both ends included (a ≤ b)
//   unit()        words w1, w2: ((w1 >> 5) · 2^26 + (w2 >> 6)) / 2^53, in [0, 1) with 53 bits
//   uniform(a, b) a + (b − a) · unit()
//   weighted(ws)  r = below(sum of ws); the first index whose running sum exceeds r
//   shuffle(xs)   for i from 0 to count − 2: j = below(count − i); swap items i and i + j when j ≠ 0
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [0, n); n must be at least 1.
    std::uint32_t below(std::uint32_t n);
    // Uniform in [lo, hi], both ends included; lo must not exceed hi.
    int between(int lo, int hi);
    // Uniform in [0, 1).
    double unit();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);
    // An index drawn with the given weights (not all zero; at most 2^32 − 1 in sum).
    std::size_t weighted(std::span<const std::uint32_t> weights);

    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            const std::size_t j = below(static_cast<std::uint32_t>(items.size() - i));
            if (j != 0) {
                std::swap(items[i], items[i + j]);
            }
        }
    }

private:
    std::mt19937 engine_;
};

}  // namespace engine
