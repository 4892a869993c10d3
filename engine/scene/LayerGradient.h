// A layer filled with a linear gradient between two colours.
#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>

namespace engine {

// The gradient runs from the start colour to the end colour along `vector` (default (0, -1): start at
// the top, end at the bottom); each corner takes the colour of its position along that direction.
// The node's own colour and opacity tint the result, as for any node.
class LayerGradient : public Layer {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { startColor_ = color; }
    const Color3B& getStartColor() const { return startColor_; }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(std::uint8_t opacity) { startOpacity_ = opacity; }
    std::uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(std::uint8_t opacity) { endOpacity_ = opacity; }
    std::uint8_t getEndOpacity() const { return endOpacity_; }
    // A zero vector counts as the default.
    void setVector(const Vec2& vector) { vector_ = vector; }
    const Vec2& getVector() const { return vector_; }

    // Corner colours before tinting, in the order bottom-left, bottom-right, top-right, top-left.
    std::array<Color4B, 4> getCornerColors() const;

    void draw(CommandList& commands, const AffineTransform& nodeToWorld) override;

protected:
    LayerGradient(const Color4B& start, const Color4B& end, const Vec2& vector);

private:
    Color3B startColor_;
    Color3B endColor_;
    std::uint8_t startOpacity_;
    std::uint8_t endOpacity_;
    Vec2 vector_;
};

}  // namespace engine
