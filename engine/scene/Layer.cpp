// Full-screen container node.
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

// Sizes the node to the director's visible area once, at construction, so a later change of that
// area is not followed.
Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
}

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->autorelease();
    return layer;
}

}  // namespace engine
