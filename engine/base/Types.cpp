// Arithmetic of the engine's value types.
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Value arithmetic for vectors, rectangles, colours and 2D affine transforms. Rectangles are
// worked on through their minimum and maximum edges, and the edges count as part of them. A
// transform maps x to a * x + c * y + tx and y to b * x + d * y + ty; concat(), inverse() and the
// factories all rely on that layout.
const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const { return std::hypot(x, y); }

Vec2 Vec2::getNormalized() const {
    const float len = length();
    // A zero vector has no direction and stays zero; dividing would give NaN.
    return len > 0.0f ? Vec2(x / len, y / len) : Vec2::ZERO;
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

// A point on an edge shared by two rectangles is inside both.
bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Touching is enough: {0, 0, 10, 10} and {10, 0, 5, 5} intersect, and intersection() then
    // gives {10, 0, 0, 5}, with no width.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& o) const {
    if (!intersectsRect(o)) {
        return Rect::ZERO;
    }
    const float minX = std::max(getMinX(), o.getMinX());
    const float minY = std::max(getMinY(), o.getMinY());
    const float maxX = std::min(getMaxX(), o.getMaxX());
    const float maxY = std::min(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// An empty rectangle still counts by its position: {5, 5, 2, 2} joined with ZERO gives {0, 0, 7,
// 7}.
Rect Rect::unionWithRect(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Color4F::Color4F(const Color4B& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

Color4B Color4F::toColor4B() const {
    const auto toByte = [](float v) {
        // Clamping comes first so that values outside 0 to 1 do not wrap in the byte. Rounds to
        // nearest: 0.5 gives 127.5, then 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Treats 255 as one, so multiplying by 255 changes nothing. The division rounds down: 128 *
    // 128 / 255 gives 64.
    return static_cast<std::uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

Color3B multiply(const Color3B& a, const Color3B& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// Gives the upright box around the moved rectangle. All four corners are needed because rotation
// can make any of them the extreme: {0, 0, 2, 1} turned 90 degrees clockwise becomes {0, -2, 1,
// 2}.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
    const Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
    const Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    const Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// The result applies inner first, then this one. scaling(2, 2).concat(translation(3, 0)) has tx =
// 2 * 3 = 6 and takes x = 1 to 8; the other order would give 5.
AffineTransform AffineTransform::concat(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
}

bool AffineTransform::isInvertible() const { return a * d - b * c != 0.0f; }

AffineTransform AffineTransform::inverse() const {
    // Computed in double to lose less precision when the products nearly cancel.
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    if (det == 0.0) {
        // A transform that flattens the plane has no inverse; the identity returned here looks
        // like any other result.
        return IDENTITY;
    }
    const double inv = 1.0 / det;
    const auto f = [](double v) { return static_cast<float>(v); };
    // The last two values undo the offset: for scale 2 and tx 6, det is 4 and the new tx is -2 * 6
    // / 4 = -3, so 8 goes back to 0.5 * 8 - 3 = 1.
    return {f(d * inv),
            f(-b * inv),
            f(-c * inv),
            f(a * inv),
            f((static_cast<double>(c) * ty - static_cast<double>(d) * tx) * inv),
            f((static_cast<double>(b) * tx - static_cast<double>(a) * ty) * inv)};
}

AffineTransform AffineTransform::translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // Clockwise on a y-up screen: (1, 0) turns towards (0, -1).
    return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
}

}  // namespace engine
