// Scroll arithmetic over plain numbers: offsets, bounce region, rubber band, threshold, deceleration.
#include <gtest/gtest.h>

#include <cmath>

#include "src/ui/QelPuzzleScrollPhysics.h"

namespace {

using engine::Size;
using engine::Vec2;
using Physics = QelPuzzleScrollPhysics;

// The flags stand in the order x, y.
constexpr Physics::Axes kVertical{false, true};
constexpr Physics::Axes kHorizontal{true, false};
constexpr Physics::Axes kBoth{true, true};

// A 400 × 400 view over content 400 wide and 1000 high, so with the defaults there is something to
// scroll on y alone.
Physics::Geometry list(Vec2 anchor = {}, Vec2 scale = {1.0f, 1.0f}) {
    return {Size(400, 400), Size(400, 1000), anchor, scale};
}

TEST(ScrollPhysicsTest, OffsetsShowEitherEndOfTheContent) {
    // The lower end is view minus content, 400 − 1000 = −600.
    EXPECT_EQ(Physics::minContainerOffset(list()), Vec2(0, -600));
    EXPECT_EQ(Physics::maxContainerOffset(list()), Vec2(0, 0));
    // A centred anchor and a doubled scale move both ends.
    EXPECT_EQ(Physics::minContainerOffset(list({0.5f, 0.5f}, {2.0f, 2.0f})), Vec2(0, -600));
    // Doubled, the content is 800 × 2000, and the anchor lies half of that from its lower left
    // corner: (400, 1000).
    EXPECT_EQ(Physics::maxContainerOffset(list({0.5f, 0.5f}, {2.0f, 2.0f})), Vec2(400, 1000));
    EXPECT_EQ(Physics::maxInset(list()), Vec2(80, 80));
    // The bounce region reaches 80 past each end: 0 + 80 and −600 − 80.
    EXPECT_EQ(Physics::minInset(list()), Vec2(-80, -680));
}

TEST(ScrollPhysicsTest, RubberBandDampsOnlyScrollingAxesThatAreOutOfRange) {
    struct Case {
        Vec2 position;
        Physics::Axes axes;
        Vec2 expected;
    };
    // Out of range, 35 percent of the move is kept: 20 × 0.35 = 7. Each axis is judged by itself.
    const Vec2 move(20, 20);
    const Case cases[] = {
        {{0, -300}, kBoth, {20, 20}},      // inside
        {{0, 0}, kBoth, {20, 20}},         // on the end: still inside
        {{0, 10}, kVertical, {20, 7}},     // past the bottom end
        {{0, -610}, kVertical, {20, 7}},   // past the top end
        {{-5, -300}, kVertical, {20, 20}}, // out on the axis that does not scroll
        {{-5, -300}, kHorizontal, {7, 20}},
        {{-5, 10}, kBoth, {7, 7}},
    };
    for (const Case& c : cases) {
        const Vec2 damped = Physics::rubberBand(move, c.position, {0, -600}, {0, 0}, c.axes);
        EXPECT_FLOAT_EQ(damped.x, c.expected.x) << c.position.x << "," << c.position.y;
        EXPECT_FLOAT_EQ(damped.y, c.expected.y) << c.position.x << "," << c.position.y;
    }
}

TEST(ScrollPhysicsTest, ThresholdDistanceAndInches) {
    EXPECT_FLOAT_EQ(Physics::thresholdDistance({3, -4}, kBoth), 5.0f);
    // A single axis keeps its sign; with both axes the result is the length of the move.
    EXPECT_FLOAT_EQ(Physics::thresholdDistance({3, -4}, kVertical), -4.0f);
    EXPECT_FLOAT_EQ(Physics::thresholdDistance({3, -4}, kHorizontal), 3.0f);

    struct Case {
        float distance;
        float scale;
        float dpi;
        float inches;
    };
    // The distance counts without its sign: 7 / 160 = 0.04375. Doubling scale and dpi together
    // changes nothing, and a dpi of 0 gives 0 instead of a division by zero.
    const Case cases[] = {{7, 1, 160, 0.04375f}, {-7, 1, 160, 0.04375f}, {7, 2, 320, 0.04375f},
                          {7, 1, 320, 0.021875f}, {7, 1, 0, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Physics::toInches(c.distance, c.scale, c.scale, c.dpi), c.inches) << c.dpi;
    }
    // The threshold is inclusive: exactly 7/160 inch already starts a scroll.
    EXPECT_TRUE(Physics::passesStartThreshold(7.0f / 160.0f));
    EXPECT_FALSE(Physics::passesStartThreshold(6.9f / 160.0f));
}

TEST(ScrollPhysicsTest, DecelerationKeepsNinetyFivePercentAFrameUntilOnePoint) {
    Vec2 position(0, -5000);
    Vec2 velocity(0, 40);
    // The bounds lie far beyond the 800 points the run can cover, so slowing down is what ends it.
    const Vec2 lower(-80, -100000);
    const Vec2 upper(80, 100000);
    // The first step moves by the full velocity and damps it afterwards: 40, then 40 × 0.95 = 38.
    const float expectedMoves[] = {40.0f, 38.0f, 36.1f, 34.295f};
    int frames = 0;
    bool finished = false;
    // The frame cap turns a deceleration that does not finish into a failed count instead of a
    // hang.
    while (!finished && frames < 1000) {
        const Physics::DecelerationStep step = Physics::decelerate(position, velocity, lower, upper, kVertical);
        const float moved = step.position.y - position.y;
        if (frames < 4) {
            EXPECT_NEAR(moved, expectedMoves[frames], 1e-3f) << "frame " << frames;
        }
        position = step.position;
        velocity = step.velocity;
        finished = step.finished;
        ++frames;
    }
    // 40 × 0.95^n ≤ 1 first holds for n = 72.
    EXPECT_EQ(frames, 72);
    EXPECT_LE(std::fabs(velocity.y), 1.0f);
    // The sum of the moves is 40 × (1 − 0.95^72) / 0.05, about 780 points; the tolerance covers
    // float rounding over the frames.
    EXPECT_NEAR(position.y + 5000.0f, 800.0f * (1.0f - std::pow(0.95f, 72.0f)), 0.05f);
}

TEST(ScrollPhysicsTest, DecelerationStopsAtTheBounceBoundOnScrollingAxesOnly) {
    const Physics::DecelerationStep up = Physics::decelerate({0, 70}, {0, 40}, {0, -680}, {0, 80}, kVertical);
    EXPECT_TRUE(up.finished);
    // 70 + 40 passes the bound of 80. The step reports the end but keeps the overshoot, so the
    // position is not clamped here.
    EXPECT_EQ(up.position, Vec2(0, 110));
    // −660 − 20 lands exactly on −680, and touching the bound counts as reaching it.
    const Physics::DecelerationStep down = Physics::decelerate({0, -660}, {0, -20}, {0, -680}, {0, 80}, kVertical);
    EXPECT_TRUE(down.finished);
    // Far out on x, but x does not scroll.
    const Physics::DecelerationStep sideways = Physics::decelerate({500, 0}, {0, 40}, {0, -680}, {0, 80}, kVertical);
    EXPECT_FALSE(sideways.finished);
}

TEST(ScrollPhysicsTest, ClampingBringsScrollingAxesIntoRange) {
    // The x of 30 is out of range but stays, since x does not scroll; y drops from 40 to 0.
    EXPECT_EQ(Physics::clampToBounds({30, 40}, {0, -600}, {0, 0}, kVertical), Vec2(30, 0));
    EXPECT_EQ(Physics::clampToBounds({30, -700}, {0, -600}, {0, 0}, kBoth), Vec2(0, -600));
    // Content shorter than the view: the range is inverted and the bottom end wins.
    EXPECT_EQ(Physics::clampToBounds({0, -50}, {0, 200}, {0, 0}, kVertical), Vec2(0, 0));
}

}  // namespace
