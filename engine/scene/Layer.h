// A full-screen container node: screens, overlays and popups derive from it.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Content size = the director's visible size at creation; ignores its anchor point for positioning,
// so position (0, 0) puts its bottom-left corner at the parent's origin.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

}  // namespace engine
