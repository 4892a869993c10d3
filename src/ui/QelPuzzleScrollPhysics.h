// The scroll view's arithmetic over plain numbers: offsets, bounce region, rubber band, start
// threshold, deceleration and spring-back.
#pragma once

#include "engine/base/Types.h"

// All positions are the container's position in the view's space; all distances are in design points
// unless a name says inches.
class QelPuzzleScrollPhysics {
public:
    // The axes along which the content moves.
    struct Axes {
        bool horizontal = true;
        bool vertical = true;
    };

    // What the container offsets are computed from.
    struct Geometry {
        engine::Size viewSize;
        engine::Size contentSize;
        // (0, 0) for a container that ignores its anchor point for positioning.
        engine::Vec2 anchor;
        engine::Vec2 scale{1.0f, 1.0f};
    };

    // One frame of deceleration.
    struct DecelerationStep {
        engine::Vec2 position;
        engine::Vec2 velocity;
        bool finished = false;
    };

    // Beyond the content's ends a drag moves the content by this fraction of the finger's movement.
    static constexpr float kRubberBandFactor = 0.35f;
    // The finger must move this far (inches) before the content starts to follow (7/160).
    static constexpr float kStartThresholdInches = 7.0f / 160.0f;
    // Each frame of deceleration keeps this fraction of the previous frame's movement.
    static constexpr float kDecelerationRate = 0.95f;
    // Deceleration ends once the movement per frame is at most this on both axes.
    static constexpr float kStopSpeed = 1.0f;
    // The bounce region reaches this fraction of the view size beyond either end.
    static constexpr float kInsetFraction = 0.2f;

    // The position that shows the content's right/top end.
    static engine::Vec2 minContainerOffset(const Geometry& geometry);
    // The position that shows the content's left/bottom end.
    static engine::Vec2 maxContainerOffset(const Geometry& geometry);
    // The bounce region's upper and lower bounds.
    static engine::Vec2 maxInset(const Geometry& geometry);
    static engine::Vec2 minInset(const Geometry& geometry);

    // The finger's movement damped on each scrolling axis on which `position` lies outside
    // [minOffset, maxOffset].
    static engine::Vec2 rubberBand(const engine::Vec2& move, const engine::Vec2& position, const engine::Vec2& minOffset,
                                   const engine::Vec2& maxOffset, Axes axes);
    // The distance compared with the start threshold: along the one scrolling axis, or the length of
    // the movement for a two-axis view (signed for one axis).
    static float thresholdDistance(const engine::Vec2& move, Axes axes);
    // |distance × (scaleX + scaleY) ÷ 2 ÷ dpi|: design points through frame pixels (scaleX, scaleY
    // pixels per point) to inches. A dpi that is not positive gives 0.
    static float toInches(float distance, float scaleX, float scaleY, float dpi);
    static bool passesStartThreshold(float inches) { return inches >= kStartThresholdInches; }

    // `position` clamped into [minOffset, maxOffset] on each scrolling axis.
    static engine::Vec2 clampToBounds(const engine::Vec2& position, const engine::Vec2& minOffset,
                                      const engine::Vec2& maxOffset, Axes axes);
    // Moves by `velocity`, slows it down, and tells whether the deceleration ends: the slowed-down
    // movement is at most kStopSpeed on both axes, or the new position reached or passed `lower` or
    // `upper` on a scrolling axis.
    static DecelerationStep decelerate(const engine::Vec2& position, const engine::Vec2& velocity,
                                       const engine::Vec2& lower, const engine::Vec2& upper, Axes axes);
};
