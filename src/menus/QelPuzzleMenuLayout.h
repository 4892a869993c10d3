// The arithmetic of the level and stage lists: grid cells, stars, the visibility rule, the opening offset.
#pragma once

#include "engine/base/Types.h"

// Pure functions over plain numbers; the menus call them with their nodes' geometry.
namespace QelPuzzleMenuLayout {

// Level buttons carry this plus their level number, stage buttons plus their stage number.
inline constexpr int kButtonTagBase = 10000;

// Stars beside a level: 1 for levels 1 and 2, 2 for 3 and 4, 3 for 5 and 6, 4 for 7 and 8, 5 from 9 on.
int levelStarCount(int level);

// More than 35 % of `button` lies inside `view` (rectangles in one space). A button with no area
// never counts as visible.
bool calculateAreaIntersect(const engine::Rect& view, const engine::Rect& button);

// The container's y offset that opens a list at the button at `buttonY` (in the container) centred in
// a window of `visibleHeight`, kept within [minOffsetY, maxOffsetY]; when that range is empty (content
// shorter than the window) the list shows its top end (minOffsetY).
float centredOffsetY(float visibleHeight, float buttonY, float minOffsetY, float maxOffsetY);

// The stage grid: columns as many as whole cells of `cellWidth` fit into `viewWidth` (at least one),
// rows enough for `stageCount`, and equal gaps beside and between the columns.
struct StageGrid {
    int columns = 1;
    int rows = 0;
    float gap = 0.0f;

    StageGrid(float viewWidth, float cellWidth, int stageCount);
    // The centre of stage `stage` (1 = top left, filling rows left to right) for buttons of `buttonSize`.
    engine::Vec2 cellCentre(int stage, const engine::Size& buttonSize) const;
    // The container's height for buttons `buttonHeight` high.
    float contentHeight(float buttonHeight) const { return buttonHeight * static_cast<float>(rows); }
};

}  // namespace QelPuzzleMenuLayout
