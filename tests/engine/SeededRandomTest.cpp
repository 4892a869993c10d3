// The replayable draws: the exact numbers a seed gives, which every platform must repeat. The expected
// values were worked out apart from this code, from the published Mersenne Twister and the arithmetic
// written in SeededRandom.h.
#include "engine/base/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <numeric>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kSeed = 424242;

template <class Draw>
auto drawn(int count, Draw draw) {
    SeededRandom random(kSeed);
    std::vector<decltype(draw(random))> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(draw(random));
    }
    return values;
}

TEST(SeededRandomTest, WholeNumbersAreTheDocumentedSequence) {
    EXPECT_EQ(drawn(8, [](SeededRandom& r) { return r.below(10); }),
              (std::vector<std::uint32_t>{5, 6, 2, 2, 9, 6, 2, 0}));
    EXPECT_EQ(drawn(8, [](SeededRandom& r) { return r.between(-3, 3); }), (std::vector<int>{-2, 3, 2, 3, -2, 3, 2, 0}));
    // The engine's third word, 3214212552, lies in the uneven tail above 2 · (2^31 + 1) and is drawn again.
    EXPECT_EQ(drawn(4, [](SeededRandom& r) { return r.below(2147483649u); }),
              (std::vector<std::uint32_t>{2133873575u, 722872296u, 125208362u, 1379361719u}));
    // The whole int range takes every word as it is, moved down by 2^31.
    EXPECT_EQ(drawn(2, [](SeededRandom& r) { return r.between(INT_MIN, INT_MAX); }),
              (std::vector<int>{-13610073, -1424611352}));
}

TEST(SeededRandomTest, FractionsAreTheDocumentedSequence) {
    EXPECT_EQ(drawn(3, [](SeededRandom& r) { return r.unit(); }),
              (std::vector<double>{0.4968311575674028, 0.7483671756770636, 0.3211576752158838}));
    EXPECT_EQ(drawn(1, [](SeededRandom& r) { return r.uniform(10.0, 20.0); }),
              (std::vector<double>{10.0 + 10.0 * 0.4968311575674028}));
}

TEST(SeededRandomTest, WeightedPicksAndShufflesAreTheDocumentedSequence) {
    static constexpr std::uint32_t kWeights[] = {30, 8, 15, 4, 7, 4, 6, 4, 2, 16};
    EXPECT_EQ(drawn(10, [](SeededRandom& r) { return r.weighted(kWeights); }),
              (std::vector<std::size_t>{6, 6, 6, 7, 0, 2, 0, 7, 2, 9}));

    std::vector<int> items(8);
    std::iota(items.begin(), items.end(), 0);
    SeededRandom(kSeed).shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{7, 0, 2, 5, 1, 6, 3, 4}));
}

TEST(SeededRandomTest, ZeroWeightsAreNeverPicked) {
    static constexpr std::uint32_t kWeights[] = {0, 3, 0, 0, 1, 0};
    for (const std::size_t index : drawn(200, [](SeededRandom& r) { return r.weighted(kWeights); })) {
        EXPECT_TRUE(index == 1 || index == 4) << index;
    }
}

}  // namespace
}  // namespace engine
