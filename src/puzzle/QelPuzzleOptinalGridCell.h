// One cell of a piece: its coloured image, and the touch target that hands fingers to the piece.
#pragma once

#include "engine/scene/Node.h"
#include "src/levels/QelPuzzleLevelDetails.h"
#include "src/ui/QelPuzzleTouchManager.h"

class QelPuzzleOptionLayer;

// Claims a finger only while the game runs and the gameplay layer lets pieces be touched; every
// claimed finger goes to the parent piece, even one the piece then ignores (a locked piece).
class QelPuzzleOptinalGridCell : public engine::Node, public QelPuzzleTouchManager {
public:
    // The hit rectangle is this many times the cell, around its centre.
    static constexpr float kHitAreaFactor = 1.6f;

    // Anchor (0.5, 0.5), cascading opacity, content size = the board cell size, the colour's image
    // at the grid scale; registered for single touches with a touch area of its content size.
    static QelPuzzleOptinalGridCell* create(enumCellType type);

    engine::Rect getRect() override;
    bool ccTouchBegin(engine::Touch* touch, engine::Node* node) override;
    void ccTouchMove(engine::Touch* touch, engine::Node* node) override;
    void ccTouchEnd(engine::Touch* touch, engine::Node* node) override;
    void ccTouchCancel(engine::Touch* touch, engine::Node* node) override;

protected:
    QelPuzzleOptinalGridCell() = default;

private:
    QelPuzzleOptionLayer* piece() const;
};
