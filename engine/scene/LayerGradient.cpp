// Two-colour gradient layer.
#include "engine/scene/LayerGradient.h"

#include "engine/render/CommandList.h"

#include <cmath>

namespace engine {

namespace {

// Fills the layer with a gradient by giving each corner its own colour and emitting one quad.
// getCornerColors() works from the stored colours and direction on each call, so setters need no
// refresh, and draw() tints the result with the node's displayed colour and opacity.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
}

}  // namespace

LayerGradient::LayerGradient(const Color4B& start, const Color4B& end, const Vec2& vector)
    : startColor_(start.rgb()), endColor_(end.rgb()), startOpacity_(start.a), endOpacity_(end.a), vector_(vector) {}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.0f, -1.0f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    auto* layer = new LayerGradient(start, end, vector);
    layer->autorelease();
    return layer;
}

std::array<Color4B, 4> LayerGradient::getCornerColors() const {
    Vec2 direction = vector_;
    // A zero direction would make reach zero and the division below 0 / 0.
    if (direction == Vec2::ZERO) {
        direction = Vec2(0.0f, -1.0f);
    }
    // Corners as (±1, ±1); their projection on the direction, scaled so that the extreme corners
    // reach -1 (start) and +1 (end).
    const float reach = std::fabs(direction.x) + std::fabs(direction.y);
    const std::array<Vec2, 4> corners{Vec2(-1.0f, -1.0f), Vec2(1.0f, -1.0f), Vec2(1.0f, 1.0f), Vec2(-1.0f, 1.0f)};
    std::array<Color4B, 4> colors;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // For (0, -1) reach is 1: the top corners give t = 0 and the bottom ones t = 1. For (1, 1)
        // reach is 2, so bottom-left gives 0, top-right 1 and the other two 0.5.
        const float t = (corners[i].dot(direction) / reach + 1.0f) * 0.5f;
        colors[i] = Color4B(mix(startColor_.r, endColor_.r, t), mix(startColor_.g, endColor_.g, t),
                            mix(startColor_.b, endColor_.b, t), mix(startOpacity_, endOpacity_, t));
    }
    return colors;
}

void LayerGradient::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    std::array<Color4B, 4> colors = getCornerColors();
    for (Color4B& color : colors) {
        color = Color4B(multiply(color.rgb(), getDisplayedColor()), multiply(color.a, getDisplayedOpacity()));
    }
    commands.add(GradientQuadCommand{getContentSize(), nodeToWorld, colors});
}

}  // namespace engine
