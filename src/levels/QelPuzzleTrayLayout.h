// Where the piece tray lies on screen: the free area between the bottom margin and the board.
#pragma once

#include "engine/base/Types.h"

class QelPuzzleTrayLayout {
public:
    // The tray's lower left corner, as fractions of the visible area.
    static constexpr float originFractionX = 0.02f;
    static constexpr float originFractionY = 0.12f;
    // The tray's width, as a fraction of the visible width.
    static constexpr float widthFraction = 0.96f;
    // Points kept free between the tray's top and the board's lower edge.
    static constexpr float boardGap = 6.0f;

    // The tray's size for the visible rectangle `visible`, a board whose top edge is at y `boardTop`
    // and whose height is `boardHeight`, and the tray's own y `trayY` (all in points): 96 % of the
    // visible width, and the height from trayY up to boardGap below the board. A board reaching down
    // to the tray gives height 0, never less.
    static engine::Size traySize(const engine::Rect& visible, float boardTop, float boardHeight, float trayY);
};
