// Grid, star, visibility and opening-offset rules of the level and stage lists.
#include "src/menus/QelPuzzleMenuLayout.h"

#include <algorithm>
#include <cmath>

namespace QelPuzzleMenuLayout {

namespace {

// The share of a button that must lie inside the list window for it to react.
constexpr float kVisibleShare = 0.35f;
constexpr int kMostStars = 5;

}  // namespace

// Integer division pairs the levels: 1 and 2 give 1 star, 3 and 4 give 2, and from 9 on it stays
// at 5.
int levelStarCount(int level) {
    return std::clamp((level + 1) / 2, 1, kMostStars);
}

bool calculateAreaIntersect(const engine::Rect& view, const engine::Rect& button) {
    // Without the floor at 0, rectangles apart on both axes would multiply two negative sides into
    // a positive area.
    const float overlapWidth = std::max(0.0f, std::min(view.getMaxX(), button.getMaxX()) -
                                                  std::max(view.getMinX(), button.getMinX()));
    const float overlapHeight = std::max(0.0f, std::min(view.getMaxY(), button.getMaxY()) -
                                                   std::max(view.getMinY(), button.getMinY()));
    // For a 100 × 100 button more than 3500 must overlap: a strip 40 high passes, one 30 high does
    // not.
    return button.size.width * button.size.height * kVisibleShare < overlapWidth * overlapHeight;
}

float centredOffsetY(float visibleHeight, float buttonY, float minOffsetY, float maxOffsetY) {
    // Height 960 and a button at 1200 give 480 - 1200 = -720, then held within the limits; if they
    // cross, the minimum wins.
    const float centred = visibleHeight * 0.5f - buttonY;
    return std::max(minOffsetY, std::min(centred, maxOffsetY));
}

StageGrid::StageGrid(float viewWidth, float cellWidth, int stageCount) {
    if (cellWidth > 0.0f) {
        // Width 640 with cells of 150 gives 4 columns; 14 stages then need 4 rows, and the gap is
        // 40 / 5 = 8.
        columns = std::max(1, static_cast<int>(std::floor(viewWidth / cellWidth)));
    }
    rows = stageCount > 0 ? (stageCount + columns - 1) / columns : 0;
    gap = (viewWidth - cellWidth * static_cast<float>(columns)) / static_cast<float>(columns + 1);
}

engine::Vec2 StageGrid::cellCentre(int stage, const engine::Size& buttonSize) const {
    // Stages count from 1: with 4 columns, stage 6 is column 2, row 2. Rows count from the top
    // while y grows upwards, hence rows - row.
    const int column = (stage - 1) % columns + 1;
    const int row = (stage - 1) / columns + 1;
    return {(static_cast<float>(column) - 0.5f) * buttonSize.width + gap * static_cast<float>(column),
            (static_cast<float>(rows - row) + 0.5f) * buttonSize.height};
}

}  // namespace QelPuzzleMenuLayout
