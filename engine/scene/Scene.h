// The root of a tree that the director runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Content size = the design size; anchor (0.5, 0.5) but placed by its bottom-left corner at (0, 0).
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

}  // namespace engine
