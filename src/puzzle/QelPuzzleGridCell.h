// One cell of the board's target shape: the colour that belongs on it, what covers it, its hint mark.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/puzzle/QelPuzzleLevelDetails.h"

namespace engine {
class Sprite;
}

// A cell reports covering and vacating to the hint bookkeeping of the board and the gameplay layer
// it lives under (found among its ancestors; without them the reports are dropped). Invariant: a
// free cell is never correct; the hint display may clear the correct mark of covered cells.
class QelPuzzleGridCell : public engine::Node {
public:
    // Anchor (0.5, 0.5), cascading opacity, content size = the board cell size.
    static QelPuzzleGridCell* create();

    // Sets the answer and grid position, starts free and unhinted, then builds the images.
    void initGridCell(const engine::Vec2& gridID, enumCellType type);
    // The tile; for CELL_EMPTY also the empty-cell mark, and the cell starts covered by colour 14.
    void addUI();

    // A piece of colour `type` now covers the cell. The correct mark is only ever set here.
    void setAnswerType(enumCellType type);
    // The cell is vacated: a hinted cell brings its hint back, any other puts its colour back in the
    // hint list; a hinted cell that was correct counts again as still to be covered.
    void resetAnswer();

    virtual engine::Vec2 getGridID() { return gridID_; }
    virtual enumCellType getCellType() { return cellType_; }
    // Meaningful only while the cell is occupied (CELL_NONE once vacated).
    virtual enumCellType getOccupiedType() { return occupiedType_; }
    virtual bool getHasHint() { return hasHint_; }
    virtual void setHasHint(bool value) { hasHint_ = value; }
    virtual bool getOccupied() { return occupied_; }
    virtual bool getIsCorrectEnum() { return isCorrectEnum_; }
    virtual void setIsCorrectEnum(bool value) { isCorrectEnum_ = value; }

protected:
    QelPuzzleGridCell() = default;

private:
    engine::Sprite* tileSprite_ = nullptr;
    engine::Sprite* emptySprite_ = nullptr;
    engine::Vec2 gridID_;
    enumCellType cellType_ = CELL_NONE;
    enumCellType occupiedType_ = CELL_NONE;
    bool hasHint_ = false;
    bool occupied_ = false;
    bool isCorrectEnum_ = false;
};
