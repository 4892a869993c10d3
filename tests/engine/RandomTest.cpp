// The shared generator: repeatable after seeding, inclusive bounds.
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

// Draws from the one shared generator after setting fixed seeds, since its state carries over from
// whatever drew before.
TEST(RandomTest, SeedingRepeatsTheSequence) {
    const auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::randomInt(0, 1000000));
        }
        return values;
    };
    Random::setSeed(1234);
    const auto first = draw();
    Random::setSeed(1234);
    EXPECT_EQ(draw(), first);
    Random::setSeed(1235);
    // Twenty draws from about a million values make an accidental match practically impossible.
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, BothBoundsAreReachableInEitherOrder) {
    Random::setSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The bounds are passed high first and must still give 1 to 3. With 200 draws, missing one
        // of three values is extremely unlikely, and the fixed seed makes each run alike.
        seen.insert(Random::randomInt(3, 1));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Random::randomInt(5, 5), 5);
}

}  // namespace
}  // namespace engine
