// The maker of tutorial overlays entered at launch.
#include "src/tutorial/QelPuzzleTutorialOverlay.h"

#include <utility>

#include "engine/scene/Node.h"

namespace {

// Holds one overlay factory for the whole program in a function-local static, built on first use,
// so it exists however early setMaker or make is called; also turns a node's box into world
// coordinates.
QelPuzzleTutorialOverlay::Maker& maker() {
    static QelPuzzleTutorialOverlay::Maker instance;
    return instance;
}

}  // namespace

void QelPuzzleTutorialOverlay::setMaker(Maker newMaker) {
    maker() = std::move(newMaker);
}

QelPuzzleTutorialOverlay* QelPuzzleTutorialOverlay::make() {
    return maker() ? maker()() : nullptr;
}

engine::Rect QelPuzzleTutorialOverlay::drawnRect(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return box;
    }
    // The bounding box is in the parent's space, so the parent converts both corners, which counts
    // scaling further up the tree.
    const engine::Vec2 low = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 high = parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}
