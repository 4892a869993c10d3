// Finding the game object of a given kind above a node or among a node's children.
#pragma once

#include "engine/scene/Node.h"

namespace QelPuzzleNodeSearch {

// The nearest ancestor of `node` (not the node itself) that is a T, or null.
template <class T>
T* findAncestor(const engine::Node* node) {
    for (engine::Node* up = node != nullptr ? node->getParent() : nullptr; up != nullptr; up = up->getParent()) {
        if (auto* match = dynamic_cast<T*>(up)) {
            return match;
        }
    }
    return nullptr;
}

// The first child of `parent` in drawing order that is a T, or null.
template <class T>
T* findChild(const engine::Node* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : parent->getChildren()) {
        if (auto* match = dynamic_cast<T*>(child)) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace QelPuzzleNodeSearch
