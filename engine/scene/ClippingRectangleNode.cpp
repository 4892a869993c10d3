// Scissor-clipped container.
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/CommandList.h"

namespace engine {

// Wraps the normal node visit in a scissor push and pop, or visits plainly when hidden or not
// clipping.
ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode(clippingRegion);
    node->autorelease();
    return node;
}

void ClippingRectangleNode::visit(CommandList& commands, const AffineTransform& parentToWorld) {
    if (!isVisible() || !clippingEnabled_) {
        Node::visit(commands, parentToWorld);
        return;
    }
    // `parentToWorld` stops at the parent, so the node's own transform is joined in before the
    // region is mapped.
    Rect clip = parentToWorld.concat(getNodeToParentTransform()).apply(clippingRegion_);
    // A push replaces the active clip, so without this step a nested node could draw outside the
    // outer one.
    if (const auto outer = commands.currentScissor()) {
        clip = clip.intersection(*outer);
    }
    commands.pushScissor(clip);
    Node::visit(commands, parentToWorld);
    commands.popScissor();
}

}  // namespace engine
