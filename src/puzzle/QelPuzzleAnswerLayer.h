// The board: the stage's target shape as grid cells, its pieces, and the checks of a dropped piece.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/puzzle/QelPuzzleLevelDetails.h"

class QelPuzzleGameplayLayer;
class QelPuzzleGridCell;
class QelPuzzleOptionLayer;

// Lives as a child of the gameplay layer, whose stage record, cell size, hint layer and stage-complete
// flow it uses (found among its ancestors). All rectangles are world rectangles as the game manager's
// getWorldRect measures them; the layers holding pieces and cells are unscaled. Main thread only.
class QelPuzzleAnswerLayer : public engine::Node {
public:
    // Distance below which a piece cell's centre matches a board cell's centre (points, strict).
    static constexpr float kCellMatchDistance = 5.0f;
    // Starting best distance of the nearest-cell search; only a strictly smaller one replaces it.
    static constexpr float kNearestCellStart = 1000.0f;
    // Pieces lie in the tray at this scale; checkForOptionalRect is asked at it.
    static constexpr float kTrayScale = 0.6f;
    // Part of the screen height below which a piece may be dropped in free space.
    static constexpr float kFreeSpaceHeightFactor = 0.9f;

    // Anchor (0.5, 1) at the screen fraction (0.5, 0.89), cascading opacity.
    static QelPuzzleAnswerLayer* create();

    // Builds the board of the gameplay layer's stage record: cells, one shuffled piece per colour,
    // the hint list and the panel rectangle. Without a record (or outside a gameplay layer) the board
    // stays empty and the reason is logged.
    void createLevel();
    // Bounding box of the shape, the layer's content size and the cell holder (part of createLevel).
    void calculateNodeSize(const QelPuzzleLevelDetails& level);
    // Hands a grid cell to the piece of its colour, making the piece on first use; none for CELL_EMPTY.
    void addInOptionalLayer(QelPuzzleGridCell* cell);

    // Cells whose world rectangle meets `rect` (edges included), in allGridCells order.
    std::vector<QelPuzzleGridCell*> getCollidedCells(const engine::Rect& rect);
    // The drop test of a piece at scale 1: inside the panel rectangle, snapped onto the board cell
    // nearest to its first cell (ties to the earlier cell), then checkForAllCells. A piece outside
    // the panel is sent home (resetPosition) and refused.
    bool checkForPlacement(QelPuzzleOptionLayer* piece);
    // Matches every cell of a snapped piece to a board cell within kCellMatchDistance and books the
    // placement; a cell with no match, or covered by another colour, refuses the drop (the cells
    // matched so far are vacated). Any accepted drop that covers the last cell completes the stage.
    // Outside the tutorial every fitting drop is accepted; during it only a correct one.
    bool checkForAllCells(QelPuzzleOptionLayer* piece);
    // Every cell of the piece lies off the board's cell holder, inside the lower nine tenths of the
    // screen and off the hint button: a drop in free space.
    bool checkForOptionalRect(QelPuzzleOptionLayer* piece);
    // Completes the stage when every cell is occupied.
    void checkForGameOver();
    // World rectangle of the cell holder.
    engine::Rect getGameplayRect();

    // --- hints ---------------------------------------------------------------------------------
    // Puts a colour back in the hint list (sorted, no duplicates).
    void addForHintArray(enumCellType type);
    // The lowest colour still eligible for a hint, or CELL_NONE.
    enumCellType getNextHint();
    // A hint is now pending for the lowest eligible colour, which leaves the list and blinks.
    void initHint();
    // Marks every cell of `type` hinted and shows its blinking overlay on the gameplay layer.
    void playHintAnimation(enumCellType type);
    // The piece of a colour, or null.
    QelPuzzleOptionLayer* getOptionalLayer(enumCellType type);

    virtual std::vector<enumCellType> getAllHintCellType() { return allHintCellType_; }
    virtual engine::Node* getBaseCellLayer() { return baseCellLayer_; }
    virtual bool getCorrectPlacement() { return correctPlacement_; }
    virtual void setCorrectPlacement(bool value) { correctPlacement_ = value; }
    virtual engine::Rect getAnswerPanelRect() { return answerPanelRect_; }
    virtual std::vector<QelPuzzleOptionLayer*> getOptionalLayers();
    virtual std::vector<QelPuzzleGridCell*> getAllGridCells() { return allGridCells_; }

protected:
    QelPuzzleAnswerLayer() = default;

private:
    QelPuzzleGameplayLayer* gameplayLayer() const;
    // The board cell whose world centre lies within kCellMatchDistance of `worldCentre`, or null.
    QelPuzzleGridCell* cellAtWorldCentre(const engine::Vec2& worldCentre) const;
    bool allCellsOccupied() const;
    void shuffleOptionalLayers();

    float minRow_ = 0.0f;
    float minColumn_ = 0.0f;
    float maxRow_ = 0.0f;
    float maxColumn_ = 0.0f;
    std::vector<enumCellType> allHintCellType_;
    engine::Node* baseCellLayer_ = nullptr;
    bool correctPlacement_ = true;
    engine::Rect answerPanelRect_;
    // Held from their creation until the tray (or, during the tutorial, the board) takes them.
    std::vector<engine::RefPtr<QelPuzzleOptionLayer>> optionalLayers_;
    std::vector<QelPuzzleGridCell*> allGridCells_;
};
