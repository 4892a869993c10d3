// Lays the tray's pieces out: packs a node's children into its area with the best-fit packer.
#pragma once

#include "engine/base/Types.h"
#include "src/levels/QelPuzzleBestFitPacker.h"

namespace engine {
class Node;
}

// A process-wide object (not a node) reused for every stage; nothing carries over from one call
// to the next. Main thread only.
class QelPuzzleBestFitRectManager {
public:
    static QelPuzzleBestFitRectManager* create();

    // Packs every child of `node`, in child order, into node's content size times its scale (see
    // QelPuzzleBestFitPacker for the rules). A placed child gets anchor (0.5, 0.5) and the centre of
    // its rectangle as position; shrinking stays on the children. When `avoidHint` is true the
    // rectangle `worldHintRect` (the hint button's lower place, world space; its origin is converted
    // into node's space, its size kept) stays free. `cellSize` is the board cell size, which decides
    // how far the spacing grows. Children that find no place even at the smallest scale are left off
    // screen at (-1000, -1000) with anchor (0, 0) (logged).
    void calculateBestFitRect(engine::Node* node, bool avoidHint, const engine::Rect& worldHintRect,
                              const engine::Size& cellSize);

    // Content size times the node's x and y scale.
    static engine::Size getNodeSize(const engine::Node* node);

    // The arithmetic of the last packing (free rectangles, spacing, scales, pass count).
    const QelPuzzleBestFitPacker& getPacker() const { return packer_; }

    // Where pieces wait while they have no place.
    static constexpr float offscreen = -1000.0f;

private:
    QelPuzzleBestFitRectManager() = default;

    QelPuzzleBestFitPacker packer_;
};
