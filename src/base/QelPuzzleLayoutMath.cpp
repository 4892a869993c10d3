// Screen arithmetic over plain values.
#include "src/base/QelPuzzleLayoutMath.h"

namespace QelPuzzleLayoutMath {

// Plain functions that keep no state and work only on the values passed in, so the caller supplies
// the visible area.
engine::Vec2 screenPosition(const engine::Rect& visible, float fx, float fy) {
    return {visible.size.width * fx + visible.origin.x, visible.size.height * fy + visible.origin.y};
}

engine::Size windowSize(const engine::Rect& visible) {
    return visible.size + engine::Size(visible.origin.x, visible.origin.y);
}

bool rectContainsRect(const engine::Rect& outer, const engine::Rect& inner) {
    // Both rectangles are axis-aligned, so four corners inside mean that the whole of `inner` is
    // inside.
    return outer.containsPoint({inner.getMinX(), inner.getMinY()}) &&
           outer.containsPoint({inner.getMinX(), inner.getMaxY()}) &&
           outer.containsPoint({inner.getMaxX(), inner.getMinY()}) &&
           outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
}

bool isInfinityDisplay(const engine::Size& visible) {
    return visible.height / visible.width > 1.95f;
}

float gridScale(float visibleWidth, float tileWidth) {
    const double usableWidth = static_cast<double>(visibleWidth) * 0.99;
    const double boardWidth = 9.0 * static_cast<double>(tileWidth);
    // The scale only ever shrinks the board: a narrow one keeps 1. A tile width of 0 makes the
    // board width 0, so nothing is divided by it.
    if (usableWidth < boardWidth) {
        return static_cast<float>(usableWidth / boardWidth);
    }
    return 1.0f;
}

}  // namespace QelPuzzleLayoutMath
