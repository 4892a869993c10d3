// One cell of the board's target shape as drawn: its slot, and for a pre-filled cell its mark.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/levels/QelPuzzleBoard.h"
#include "src/levels/QelPuzzleLevelDetails.h"

namespace engine {
class Sprite;
}

// What covers the cell and its hint mark are the board's (QelPuzzleBoard, kept by the answer layer
// the cell lives under); the accessors read them there. Outside a board the cell reads as free and
// unhinted.
class QelPuzzleGridCell : public engine::Node {
public:
    // Anchor (0.5, 0.5), cascading opacity, content size = the board cell size.
    static QelPuzzleGridCell* create();

    // Sets the answer and grid position, then builds the images.
    void initGridCell(const engine::Vec2& gridID, enumCellType type);
    // The tile; for CELL_EMPTY also the empty-cell mark.
    void addUI();

    virtual engine::Vec2 getGridID() { return gridID_; }
    virtual enumCellType getCellType() { return cellType_; }
    // Meaningful only while the cell is occupied (CELL_NONE once vacated).
    virtual enumCellType getOccupiedType();
    virtual bool getHasHint();
    virtual bool getOccupied();
    virtual bool getIsCorrectEnum();

protected:
    QelPuzzleGridCell() = default;

private:
    // This cell on the board it lives under, or null.
    const QelPuzzleBoard::Cell* boardCell() const;

    engine::Sprite* tileSprite_ = nullptr;
    engine::Sprite* emptySprite_ = nullptr;
    engine::Vec2 gridID_;
    enumCellType cellType_ = CELL_NONE;
};
