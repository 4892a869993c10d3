// Screen arithmetic shared by every screen: fractions of the visible area, rectangles, cell scale.
#pragma once

#include "engine/base/Types.h"

namespace QelPuzzleLayoutMath {

// The point at fractions (fx, fy) of the visible area: size × fraction + origin, per axis.
engine::Vec2 screenPosition(const engine::Rect& visible, float fx, float fy);

// The visible area's far corner seen from the design origin: what a layer placed at (0, 0) must
// span to fill the screen.
engine::Size windowSize(const engine::Rect& visible);

// Whether all four corners of `inner` lie in `outer`, edges included.
bool rectContainsRect(const engine::Rect& outer, const engine::Rect& inner);

// A tall screen: visible height ÷ visible width above 1.95, compared in single precision
// (640 × 1248 is not tall, 640 × 1250 is).
bool isInfinityDisplay(const engine::Size& visible);

// Nine board tiles must fit across 99 % of the visible width: 1 when they do, otherwise the scale
// that makes them fit exactly (720 wide, 90-point tiles: 712.8 ÷ 810 = 0.88).
float gridScale(float visibleWidth, float tileWidth);

}  // namespace QelPuzzleLayoutMath
