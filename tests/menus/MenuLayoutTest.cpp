// The list arithmetic: the 35 % visibility rule, stars per level, the stage grid and the opening offset.
#include <gtest/gtest.h>

#include "src/menus/QelPuzzleMenuLayout.h"

namespace {

namespace layout = QelPuzzleMenuLayout;

TEST(MenuLayout, AButtonReactsOnlyWithMoreThan35PercentInsideTheWindow) {
    const engine::Rect view(0.0f, 0.0f, 640.0f, 900.0f);
    struct Case {
        engine::Rect button;
        bool visible;
    };
    const Case cases[] = {
        {{100.0f, 100.0f, 100.0f, 100.0f}, true},       // wholly inside
        {{100.0f, 864.0f, 100.0f, 100.0f}, true},       // 36 % inside at the top edge
        {{100.0f, 865.0f, 100.0f, 100.0f}, false},      // exactly 35 %
        {{100.0f, 870.0f, 100.0f, 100.0f}, false},      // 30 %
        {{-64.0f, 100.0f, 100.0f, 100.0f}, true},       // 36 % at the left edge
        {{-65.0f, 100.0f, 100.0f, 100.0f}, false},      // 35 % at the left edge
        {{-40.0f, -40.0f, 100.0f, 100.0f}, true},       // a corner, 60 % of each side: 36 % of the area
        {{-41.0f, -41.0f, 100.0f, 100.0f}, false},      // 59 % of each side: under 35 %
        {{700.0f, 100.0f, 100.0f, 100.0f}, false},      // beside the window
        {{100.0f, 100.0f, 0.0f, 0.0f}, false},          // no area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button.origin.x << ", " << c.button.origin.y);
        EXPECT_EQ(layout::calculateAreaIntersect(view, c.button), c.visible);
    }
}

TEST(MenuLayout, StarsGrowEveryTwoLevelsUpToFive) {
    const int expected[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5};
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(layout::levelStarCount(level), expected[level - 1]) << "level " << level;
    }
}

TEST(MenuLayout, StageGridFillsRowsLeftToRightFromTheTopWithEqualGaps) {
    // 640 points hold five 124-point cells with 20 points over: six gaps of 10/3.
    const layout::StageGrid grid(640.0f, 124.0f, 12);
    EXPECT_EQ(grid.columns, 5);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_FLOAT_EQ(grid.gap, 20.0f / 6.0f);
    const engine::Size button(124.0f, 124.0f);
    EXPECT_FLOAT_EQ(grid.cellCentre(1, button).x, 62.0f + grid.gap);
    EXPECT_FLOAT_EQ(grid.cellCentre(1, button).y, 2.5f * 124.0f);
    EXPECT_FLOAT_EQ(grid.cellCentre(5, button).x, 4.5f * 124.0f + 5.0f * grid.gap);
    EXPECT_FLOAT_EQ(grid.cellCentre(6, button).x, grid.cellCentre(1, button).x);
    EXPECT_FLOAT_EQ(grid.cellCentre(12, button).y, 0.5f * 124.0f);
    EXPECT_FLOAT_EQ(grid.contentHeight(124.0f), 3.0f * 124.0f);

    // The column count depends on the width and the cell only.
    EXPECT_EQ(layout::StageGrid(640.0f, 124.0f, 100).columns, 5);
    EXPECT_EQ(layout::StageGrid(640.0f, 124.0f, 100).rows, 20);
    EXPECT_EQ(layout::StageGrid(100.0f, 124.0f, 3).columns, 1) << "never fewer than one column";
    EXPECT_EQ(layout::StageGrid(640.0f, 124.0f, 0).rows, 0);
}

TEST(MenuLayout, OpeningOffsetCentresTheButtonWithinTheListsEnds) {
    struct Case {
        float buttonY;
        float minY;
        float maxY;
        float offset;
    };
    const Case cases[] = {
        {1302.0f, -1361.0f, 0.0f, 512.0f - 1302.0f},  // centred
        {2170.0f, -1361.0f, 0.0f, -1361.0f},          // near the top: the top end shows
        {260.0f, -1361.0f, 0.0f, 0.0f},               // near the bottom: the bottom end shows
        {100.0f, 200.0f, 0.0f, 200.0f},               // content shorter than the window: its top
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(layout::centredOffsetY(1024.0f, c.buttonY, c.minY, c.maxY), c.offset) << c.buttonY;
    }
}

}  // namespace
