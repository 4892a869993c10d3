// One piece: every cell of one colour of the shape, in the board's layout, dragged by the player.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/levels/QelPuzzleLevelDetails.h"

namespace engine {
class Touch;
}

class QelPuzzleAnswerLayer;
class QelPuzzleGameplayLayer;
class QelPuzzleGridCell;
class QelPuzzlePieceShadow;

// Its cells (QelPuzzleOptinalGridCell) take the fingers and hand them here. A piece lies in the tray
// or in free space at scale 0.6 with no cells booked, follows the finger at scale 1 while dragged,
// and on the board at scale 1 covers the board cells the board has booked for its colour. It
// reaches the board and the gameplay layer through its ancestors. Positions are in the parent's
// space; returns jump, nothing animates.
class QelPuzzleOptionLayer : public engine::Node {
public:
    static constexpr float kTrayScale = 0.6f;
    static constexpr int kDraggedZOrder = 100;
    // The piece's lower edge rides this many cell heights above the finger.
    static constexpr float kDragLiftCells = 0.8f;

    // Anchor (0, 0), cascading opacity, scale 0.6, interaction on.
    static QelPuzzleOptionLayer* create(enumCellType type);

    // Appends a cell position (board cell-holder coordinates) and rebuilds the piece.
    void addGridCell(const engine::Vec2& position);
    // Content size = the cells' bounding box; one cell child per position, lower left cell corner at
    // the content origin; the tutorial aiming point on the top row.
    void calculateContentSize();
    // The return target becomes home and the board cells the piece covers are freed.
    void resetPosition();

    // The drag, called by the piece's cells.
    void ccTouchBegin(engine::Touch* touch, engine::Node* node);
    void ccTouchMove(engine::Touch* touch, engine::Node* node);
    void ccTouchEnd(engine::Touch* touch, engine::Node* node);
    void ccTouchCancel(engine::Touch* touch, engine::Node* node);

    // Where the piece goes for a finger at `touchInParent` (the parent's space): centred on it
    // horizontally, lower edge kDragLiftCells above it at scale 1 with the packed anchor.
    engine::Vec2 getDragPosition(const engine::Vec2& touchInParent) const;

    // Board cell-holder positions of the cells, in the order added (the first is the lowest row's
    // leftmost cell).
    const std::vector<engine::Vec2>& getCellPositions() const { return cellPositions_; }
    // The board cells the piece covers now (the board books them), none while it is off the board.
    std::vector<QelPuzzleGridCell*> getPlacementCells() const;

    virtual bool getUserInteraction() { return userInteraction_; }
    virtual void setUserInteraction(bool value) { userInteraction_ = value; }
    virtual enumCellType getCellType() { return cellType_; }
    virtual engine::Vec2 getLandedPosition() { return landedPosition_; }
    virtual engine::Vec2 getOrginalPosition() { return orginalPosition_; }
    virtual void setOrginalPosition(const engine::Vec2& position) { orginalPosition_ = position; }
    virtual engine::Vec2 getTutorialPos() { return tutorialPos_; }
    virtual void setTutorialPos(const engine::Vec2& position) { tutorialPos_ = position; }

protected:
    explicit QelPuzzleOptionLayer(enumCellType type);
    ~QelPuzzleOptionLayer() override;

private:
    QelPuzzleGameplayLayer* gameplayLayer() const;
    QelPuzzleAnswerLayer* answerLayer() const;
    void moveToFinger(const engine::Touch* touch);
    // While held: the shadow under the piece and, where a drop would be kept, its ghost on the board.
    void showDragFeedback();
    void endDragFeedback();
    // A refused drop or a cancelled finger: back where the drag began, or home in free space.
    void returnPiece();
    void freePlacementCells();

    std::vector<engine::Vec2> cellPositions_;
    bool userInteraction_ = true;
    enumCellType cellType_;
    engine::Vec2 landedPosition_;
    engine::Vec2 orginalPosition_;
    engine::Vec2 tutorialPos_;
    // Beside the piece while it is held.
    engine::RefPtr<QelPuzzlePieceShadow> shadow_;
};
