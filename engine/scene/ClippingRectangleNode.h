// A node whose children are drawn only inside a rectangle of its own space.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The clip is the axis-aligned world bounds of the region, intersected with any clip already in
// force; it is emitted as a scissor push before the children and a pop after them.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { clippingRegion_ = region; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(CommandList& commands, const AffineTransform& parentToWorld) override;

protected:
    explicit ClippingRectangleNode(const Rect& clippingRegion) : clippingRegion_(clippingRegion) {}

private:
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

}  // namespace engine
