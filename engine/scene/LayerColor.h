// A layer filled with one colour.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// The node's colour and opacity are the fill (the colour's alpha becomes the opacity), so fades and
// cascades apply to it like to any node.
class LayerColor : public Layer {
public:
    // Transparent black at the visible size.
    static LayerColor* create();
    // At the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(CommandList& commands, const AffineTransform& nodeToWorld) override;

protected:
    explicit LayerColor(const Color4B& color);
};

}  // namespace engine
