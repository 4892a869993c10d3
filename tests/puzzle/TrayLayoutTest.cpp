// The tray's size between the bottom margin and the board.
#include "src/levels/QelPuzzleTrayLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TrayLayoutTest, TheTrayReachesFromItsYToSixPointsBelowTheBoard) {
    // The width is 96 % of the visible width: 0.96 x 472 = 453.12. In the last case 911.36 - 840 -
    // 6 - 122.88 is negative, so the height stops at 0.
    const struct {
        const char* what;
        engine::Rect visible;
        float boardRows;
        float cell;
        engine::Size expected;
    } cases[] = {
        // Board top at 89 % of the height, tray at 12 %: 1024 - (112.64 + 122.88 + 5 x 51.92 + 6).
        {"20:9 phone, five rows", {84, 0, 472, 1024}, 5, 51.92f, {453.12f, 522.88f}},
        {"3:4 tablet, nine rows", {0, 85.33f, 640, 853.33f}, 9, 70.0f, {614.4f, 21.064f}},
        {"a board down to the tray", {0, 0, 640, 1024}, 12, 70.0f, {614.4f, 0.0f}},
    };
    for (const auto& c : cases) {
        // Both heights are measured from the visible area's lower edge, which lies at y = 85.33 on
        // the tablet and not at 0.
        const float boardTop = c.visible.getMinY() + 0.89f * c.visible.size.height;
        const float trayY = c.visible.getMinY() + 0.12f * c.visible.size.height;
        const engine::Size size = QelPuzzleTrayLayout::traySize(c.visible, boardTop, c.boardRows * c.cell, trayY);
        EXPECT_NEAR(size.width, c.expected.width, 0.01f) << c.what;
        EXPECT_NEAR(size.height, c.expected.height, 0.01f) << c.what;
    }
}

}  // namespace
