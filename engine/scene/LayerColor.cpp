// Solid colour layer.
#include "engine/scene/LayerColor.h"

#include "engine/render/CommandList.h"

namespace engine {

// Paints the node's content size as one quad, using the inherited colour and opacity as its only
// colour state, so setters and parent cascades change the fill without extra code here.
LayerColor::LayerColor(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

LayerColor* LayerColor::create() { return create(Color4B::TRANSPARENT); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    // Replaces the visible size that the Layer constructor set.
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    commands.add(SolidQuadCommand{getContentSize(), nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity())});
}

}  // namespace engine
