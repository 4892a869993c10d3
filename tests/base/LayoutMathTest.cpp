// The screen arithmetic every screen shares: fractions of the visible area, rectangles, tall screens
// and the board's cell scale.
#include "src/base/QelPuzzleLayoutMath.h"

#include <gtest/gtest.h>

namespace {

namespace layout = QelPuzzleLayoutMath;

TEST(LayoutMath, NineTilesFitAcrossNinetyNinePercentOfTheVisibleWidth) {
    // 9 × 90 = 810 > 712.8: scaled down to 712.8 / 810; 9 × 70 = 630 fits as it is.
    EXPECT_FLOAT_EQ(layout::gridScale(720.0f, 90.0f), 0.88f);
    EXPECT_FLOAT_EQ(layout::gridScale(720.0f, 70.0f), 1.0f);
    // Nine tiles of 80 fill the width exactly, yet still shrink to 712.8 / 720 = 0.99.
    EXPECT_FLOAT_EQ(layout::gridScale(720.0f, 80.0f), 0.99f) << "720 across 720 points needs 99 %";
}

TEST(LayoutMath, TallScreensAreAboveTheRatioInSinglePrecision) {
    EXPECT_FALSE(layout::isInfinityDisplay({640.0f, 1248.0f}));
    EXPECT_TRUE(layout::isInfinityDisplay({640.0f, 1250.0f}));
    EXPECT_FALSE(layout::isInfinityDisplay({640.0f, 1024.0f}));
}

TEST(LayoutMath, PositionsAreFractionsOfTheVisibleAreaFromItsOrigin) {
    const engine::Rect visible(32.0f, 0.0f, 576.0f, 1024.0f);
    // The origin is added after scaling: 32 + 0.5 × 576 = 320.
    EXPECT_EQ(layout::screenPosition(visible, 0.5f, 0.5f), engine::Vec2(320.0f, 512.0f));
    EXPECT_EQ(layout::screenPosition(visible, 0.0f, 1.0f), engine::Vec2(32.0f, 1024.0f));
    // The window size includes the origin's offset: 32 + 576 = 608.
    EXPECT_EQ(layout::windowSize(visible), engine::Size(608.0f, 1024.0f));
}

TEST(LayoutMath, ARectangleContainsAnotherWhenAllFourCornersAreInsideEdgesIncluded) {
    const engine::Rect outer(0.0f, 0.0f, 100.0f, 50.0f);
    EXPECT_TRUE(layout::rectContainsRect(outer, outer));
    EXPECT_TRUE(layout::rectContainsRect(outer, {10.0f, 10.0f, 20.0f, 20.0f}));
    // The right edge reaches 90 + 20 = 110, past 100, though the left corners are inside.
    EXPECT_FALSE(layout::rectContainsRect(outer, {90.0f, 10.0f, 20.0f, 20.0f}));
    EXPECT_FALSE(layout::rectContainsRect(outer, {10.0f, -1.0f, 20.0f, 20.0f}));
}

}  // namespace
