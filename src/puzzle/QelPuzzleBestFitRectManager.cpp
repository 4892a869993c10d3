// Driving the packer over a node's children and applying its result to them.
#include "src/puzzle/QelPuzzleBestFitRectManager.h"

#include <optional>
#include <vector>

#include "engine/scene/Node.h"

// The object is built on the first call and lives until the program ends, so callers must not
// delete the pointer.
QelPuzzleBestFitRectManager* QelPuzzleBestFitRectManager::create() {
    static QelPuzzleBestFitRectManager instance;
    return &instance;
}

engine::Size QelPuzzleBestFitRectManager::getNodeSize(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

void QelPuzzleBestFitRectManager::calculateBestFitRect(engine::Node* node, bool avoidHint,
                                                       const engine::Rect& worldHintRect,
                                                       const engine::Size& cellSize) {
    if (node == nullptr) {
        return;
    }
    // The list is copied, and item i stands for child i from here to the final loop. Child order
    // also decides ties between equally good pieces.
    const std::vector<engine::Node*> packNodes = node->getChildren();
    std::vector<QelPuzzlePackItem> items;
    items.reserve(packNodes.size());
    for (const engine::Node* child : packNodes) {
        QelPuzzlePackItem item;
        item.contentSize = child->getContentSize();
        // Packing starts from the scale a child has now. As the result is written back below, a
        // piece shrunk to 0.9 starts the next layout at 0.9.
        item.scaleX = child->getScaleX();
        item.scaleY = child->getScaleY();
        items.push_back(item);
    }
    std::optional<engine::Rect> hintRect;
    if (avoidHint) {
        hintRect = engine::Rect(node->convertToNodeSpace(worldHintRect.origin), worldHintRect.size);
    }
    // The returned verdict is not needed, because each item's flags tell whether it found a place.
    packer_.pack(std::move(items), getNodeSize(node), cellSize, hintRect);

    const std::vector<QelPuzzlePackItem>& packed = packer_.getItems();
    for (std::size_t i = 0; i < packNodes.size(); ++i) {
        engine::Node* child = packNodes[i];
        const QelPuzzlePackItem& item = packed[i];
        child->setScale(item.scaleX, item.scaleY);
        if (item.packed) {
            // The position is the centre of a rectangle that includes the spacing, so the anchor
            // must be the middle too: a rectangle (0, 0, 48, 31) puts the piece's centre at (24,
            // 15.5).
            child->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            child->setPosition(item.centre());
        } else if (item.sentAway) {
            child->setPosition(offscreen, offscreen);
            child->setAnchorPoint(engine::Vec2::ZERO);
        }
    }
}
