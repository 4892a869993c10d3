// The tray's size from the visible area and the board.
#include "src/levels/QelPuzzleTrayLayout.h"

#include <algorithm>

engine::Size QelPuzzleTrayLayout::traySize(const engine::Rect& visible, float boardTop, float boardHeight,
                                           float trayY) {
    const float top = visible.getMaxY();
    const float bottom = visible.getMinY();
    // The visible height less what lies above the board, below the tray, the board itself and the gap.
    const float height = visible.size.height - ((top - boardTop) + (trayY - bottom) + boardHeight + boardGap);
    return {widthFraction * visible.size.width, std::max(0.0f, height)};
}
