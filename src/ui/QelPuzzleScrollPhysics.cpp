// Scroll arithmetic.
#include "src/ui/QelPuzzleScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace {

// Stateless arithmetic in which a container's geometry yields the offset range, the insets widen
// that range for bouncing, and the remaining functions damp, clamp or advance a position against
// such bounds. Damping and clamping leave an axis that does not scroll untouched; deceleration
// moves both axes and consults the scrolling ones just to decide whether a bound was reached.
bool outside(float value, float low, float high) {
    return value < low || value > high;
}

float clampAxis(float value, float low, float high) {
    // max before min: content smaller than the view inverts the range, and `high` (the left/bottom
    // end) wins.
    return std::min(std::max(value, low), high);
}

// Inclusive, unlike `outside`: a coast landing exactly on a bound is over, while a drag resting
// there is not damped yet.
bool reachedEither(float value, float lower, float upper) {
    return value >= upper || value <= lower;
}

}  // namespace

engine::Vec2 QelPuzzleScrollPhysics::minContainerOffset(const Geometry& g) {
    // With anchor 0 and scale 1, a view 200 wide over content 500 wide gives 200 - 500 = -300,
    // against a maximum of 0. Content 100 wide gives +100, the inverted range that clampAxis
    // settles at 0.
    return {g.viewSize.width - (1.0f - g.anchor.x) * g.contentSize.width * g.scale.x,
            g.viewSize.height - (1.0f - g.anchor.y) * g.contentSize.height * g.scale.y};
}

engine::Vec2 QelPuzzleScrollPhysics::maxContainerOffset(const Geometry& g) {
    return {g.anchor.x * g.contentSize.width * g.scale.x, g.anchor.y * g.contentSize.height * g.scale.y};
}

engine::Vec2 QelPuzzleScrollPhysics::maxInset(const Geometry& g) {
    return maxContainerOffset(g) + engine::Vec2(g.viewSize) * kInsetFraction;
}

engine::Vec2 QelPuzzleScrollPhysics::minInset(const Geometry& g) {
    return minContainerOffset(g) - engine::Vec2(g.viewSize) * kInsetFraction;
}

engine::Vec2 QelPuzzleScrollPhysics::rubberBand(const engine::Vec2& move, const engine::Vec2& position,
                                                const engine::Vec2& minOffset, const engine::Vec2& maxOffset,
                                                Axes axes) {
    // `position` is judged without the move added, so the step that crosses an end is still
    // undamped; past it, a move of 10 becomes 3.5. In an inverted range any position counts as
    // outside, so short content is damped everywhere.
    engine::Vec2 damped = move;
    if (axes.horizontal && outside(position.x, minOffset.x, maxOffset.x)) {
        damped.x *= kRubberBandFactor;
    }
    if (axes.vertical && outside(position.y, minOffset.y, maxOffset.y)) {
        damped.y *= kRubberBandFactor;
    }
    return damped;
}

float QelPuzzleScrollPhysics::thresholdDistance(const engine::Vec2& move, Axes axes) {
    if (axes.horizontal && axes.vertical) {
        return move.length();
    }
    return axes.vertical ? move.y : move.x;
}

float QelPuzzleScrollPhysics::toInches(float distance, float scaleX, float scaleY, float dpi) {
    // Written as a negation so that a NaN dpi is caught as well; the resulting 0 does not pass the
    // start threshold.
    if (!(dpi > 0.0f)) {
        return 0.0f;
    }
    return std::fabs(distance * (scaleX + scaleY) / 2.0f / dpi);
}

engine::Vec2 QelPuzzleScrollPhysics::clampToBounds(const engine::Vec2& position, const engine::Vec2& minOffset,
                                                   const engine::Vec2& maxOffset, Axes axes) {
    engine::Vec2 clamped = position;
    if (axes.horizontal) {
        clamped.x = clampAxis(position.x, minOffset.x, maxOffset.x);
    }
    if (axes.vertical) {
        clamped.y = clampAxis(position.y, minOffset.y, maxOffset.y);
    }
    return clamped;
}

QelPuzzleScrollPhysics::DecelerationStep QelPuzzleScrollPhysics::decelerate(const engine::Vec2& position,
                                                                            const engine::Vec2& velocity,
                                                                            const engine::Vec2& lower,
                                                                            const engine::Vec2& upper, Axes axes) {
    DecelerationStep step;
    // Velocity is movement per frame, not per second. This frame uses the full value and the next
    // gets 95%: from 20, the movement falls to 1 or less after 59 frames.
    step.position = position + velocity;
    step.velocity = velocity * kDecelerationRate;
    const bool slow = std::fabs(step.velocity.x) <= kStopSpeed && std::fabs(step.velocity.y) <= kStopSpeed;
    step.finished = slow || (axes.vertical && reachedEither(step.position.y, lower.y, upper.y)) ||
                    (axes.horizontal && reachedEither(step.position.x, lower.x, upper.x));
    return step;
}
