// Shrinking texts that would overflow.
#include "src/ui/QelPuzzleLabelFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/Node.h"

namespace QelPuzzleLabelFit {

namespace {

// The box's corners at scale 1, relative to its anchor point.
std::array<engine::Vec2, 4> cornerOffsets(const engine::Size& size, const engine::Vec2& anchor) {
    const float left = -anchor.x * size.width;
    const float right = (1.0f - anchor.x) * size.width;
    const float bottom = -anchor.y * size.height;
    const float top = (1.0f - anchor.y) * size.height;
    return {engine::Vec2(left, bottom), engine::Vec2(right, bottom), engine::Vec2(left, top), engine::Vec2(right, top)};
}

// A box whose corners move by `offset` per unit of scale from `from`, inside the interval: the scale
// at which the first corner reaches its end.
float reachInRect(float from, float low, float high, float offset, float limit) {
    if (offset > 0.0f) {
        return std::min(limit, (high - from) / offset);
    }
    if (offset < 0.0f) {
        return std::min(limit, (low - from) / offset);
    }
    return limit;
}

float fitInRect(const std::array<engine::Vec2, 4>& corners, const engine::Vec2& at, const engine::Rect& rect,
                float limit) {
    float scale = limit;
    for (const engine::Vec2& corner : corners) {
        scale = reachInRect(at.x, rect.getMinX(), rect.getMaxX(), corner.x, scale);
        scale = reachInRect(at.y, rect.getMinY(), rect.getMaxY(), corner.y, scale);
    }
    return scale;
}

// Each corner runs along a straight line from the anchor point; it leaves the ellipse where the
// ellipse's equation, a quadratic in the scale, reaches 1. The ellipse is convex, so a box whose
// corners are inside is inside.
float fitInEllipse(const std::array<engine::Vec2, 4>& corners, const engine::Vec2& at, const engine::Rect& rect,
                   float limit) {
    const double a = 0.5 * rect.size.width;
    const double b = 0.5 * rect.size.height;
    const double x0 = at.x - rect.getMidX();
    const double y0 = at.y - rect.getMidY();
    const double c = (x0 * x0) / (a * a) + (y0 * y0) / (b * b) - 1.0;
    double scale = limit;
    for (const engine::Vec2& corner : corners) {
        const double quadratic = (corner.x * corner.x) / (a * a) + (corner.y * corner.y) / (b * b);
        if (quadratic <= 0.0) {
            continue;
        }
        const double linear = 2.0 * ((x0 * corner.x) / (a * a) + (y0 * corner.y) / (b * b));
        const double root = (-linear + std::sqrt(linear * linear - 4.0 * quadratic * c)) / (2.0 * quadratic);
        scale = std::min(scale, root);
    }
    return static_cast<float>(scale);
}

}  // namespace

Face Face::placedOver(const engine::Rect& drawn) const {
    return {engine::Rect(drawn.getMinX() + bounds.getMinX() * drawn.size.width,
                         drawn.getMinY() + bounds.getMinY() * drawn.size.height, bounds.size.width * drawn.size.width,
                         bounds.size.height * drawn.size.height),
            round};
}

bool Face::contains(const engine::Vec2& point) const {
    if (bounds.size.width <= 0.0f || bounds.size.height <= 0.0f) {
        return false;
    }
    if (!round) {
        return point.x >= bounds.getMinX() && point.x <= bounds.getMaxX() && point.y >= bounds.getMinY() &&
               point.y <= bounds.getMaxY();
    }
    const double dx = (point.x - bounds.getMidX()) / (0.5 * bounds.size.width);
    const double dy = (point.y - bounds.getMidY()) / (0.5 * bounds.size.height);
    return dx * dx + dy * dy <= 1.0;
}

float fittingScale(const engine::Size& size, const engine::Vec2& anchor, const engine::Vec2& at, const Face& face,
                   float limit) {
    if (!face.contains(at)) {
        return 0.0f;
    }
    const std::array<engine::Vec2, 4> corners = cornerOffsets(size, anchor);
    const float scale = face.round ? fitInEllipse(corners, at, face.bounds, limit)
                                   : fitInRect(corners, at, face.bounds, limit);
    return std::max(0.0f, scale);
}

void shrinkToWidth(engine::Node* node, float maxWidth) {
    if (node == nullptr || maxWidth <= 0.0f) {
        return;
    }
    const float drawn = node->getContentSize().width * node->getScaleX();
    if (drawn <= maxWidth) {
        return;
    }
    const float factor = maxWidth / drawn;
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
}

}  // namespace QelPuzzleLabelFit
