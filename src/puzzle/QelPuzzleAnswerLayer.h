// The board: the stage's target shape as grid cells, its pieces, and the checks of a dropped piece.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/levels/QelPuzzleBoard.h"
#include "src/levels/QelPuzzleLevelDetails.h"

class QelPuzzleDropGhost;
class QelPuzzleGameplayLayer;
class QelPuzzleGridCell;
class QelPuzzleOptionLayer;

// Lives as a child of the gameplay layer, whose stage record, cell size, hint layer and stage-complete
// flow it uses (found among its ancestors). The rules are the board's (QelPuzzleBoard): this layer
// draws its cells, turns a dragged piece into the grid positions under it and asks the board, and
// shows what the board says (hint overlays, the stage's end, the ghost of a drop). All rectangles are
// world rectangles as the game manager's getWorldRect measures them; the layers holding pieces and
// cells are unscaled. Main thread only.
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
    // The layer's content size and the cell holder, sized to the shape's bounding box (part of
    // createLevel, after the board is made).
    void calculateNodeSize(const QelPuzzleLevelDetails& level);
    // Hands a grid cell to the piece of its colour, making the piece on first use; none for CELL_EMPTY.
    void addInOptionalLayer(QelPuzzleGridCell* cell);

    // Cells whose world rectangle meets `rect` (edges included), in allGridCells order.
    std::vector<QelPuzzleGridCell*> getCollidedCells(const engine::Rect& rect);
    // The drop test of a piece at scale 1: inside the panel rectangle, snapped onto the board cell
    // nearest to its first cell (ties to the earlier cell), then checkForAllCells. A piece outside
    // the panel is sent home (resetPosition) and refused.
    bool checkForPlacement(QelPuzzleOptionLayer* piece);
    // Matches every cell of a snapped piece to a board cell within kCellMatchDistance and asks the
    // board to book the placement (QelPuzzleBoard::place). A drop that fits and covers the last cell
    // completes the stage. Outside the tutorial every fitting drop is accepted; during it only a
    // correct one.
    bool checkForAllCells(QelPuzzleOptionLayer* piece);
    // Every cell of the piece lies off the board's cell holder, inside the lower nine tenths of the
    // screen and off the hint button: a drop in free space.
    bool checkForOptionalRect(QelPuzzleOptionLayer* piece);
    // Completes the stage when the board is solved.
    void checkForGameOver();
    // World rectangle of the cell holder.
    engine::Rect getGameplayRect();

    // --- the board --------------------------------------------------------------------------------
    const QelPuzzleBoard& getBoard() const { return board_; }
    // The grid cells the piece of a colour covers, in board order (none while it is off the board).
    std::vector<QelPuzzleGridCell*> getCellsCoveredBy(enumCellType colour) const;
    // The piece of a colour leaves the board: the cells it covers are vacated.
    void vacate(enumCellType colour);
    // The grid positions a drop of the piece where it hangs now would take, when the board would
    // accept it there; nothing otherwise. The steps of checkForPlacement, with nothing moved.
    std::optional<std::vector<QelPuzzleBoard::GridPoint>> getAcceptedDrop(QelPuzzleOptionLayer* piece);
    // While a dragged piece is where a drop would be accepted, a ghost of it glows on its target
    // cells; anywhere else the ghost goes. removeDropGhost takes it away in any case.
    void showDropGhost(QelPuzzleOptionLayer* piece);
    void removeDropGhost();

    // --- hints ---------------------------------------------------------------------------------
    // Puts a colour back in the hint list (sorted, no duplicates).
    void addForHintArray(enumCellType type);
    // The lowest colour still eligible for a hint, or CELL_NONE.
    enumCellType getNextHint();
    // A hint is now pending for the lowest eligible colour, which leaves the list and blinks.
    void initHint();
    // Shows the blinking overlays of one colour's cells on the gameplay layer's hint layer.
    void playHintAnimation(enumCellType type);
    // The piece of a colour, or null.
    QelPuzzleOptionLayer* getOptionalLayer(enumCellType type);

    virtual std::vector<enumCellType> getAllHintCellType() { return board_.getAllHintCellType(); }
    virtual engine::Node* getBaseCellLayer() { return baseCellLayer_; }
    virtual bool getCorrectPlacement() { return board_.getCorrectPlacement(); }
    virtual void setCorrectPlacement(bool value) { board_.setCorrectPlacement(value); }
    virtual engine::Rect getAnswerPanelRect() { return answerPanelRect_; }
    virtual std::vector<QelPuzzleOptionLayer*> getOptionalLayers();
    virtual std::vector<QelPuzzleGridCell*> getAllGridCells() { return allGridCells_; }

protected:
    QelPuzzleAnswerLayer() = default;

private:
    QelPuzzleGameplayLayer* gameplayLayer() const;
    // The centre of a grid position in the cell holder's space.
    engine::Vec2 holderPosition(QelPuzzleBoard::GridPoint at) const;
    // The move that puts the piece's first cell onto the nearest board cell; nothing when no cell
    // meets it.
    std::optional<engine::Vec2> snapOffset(QelPuzzleOptionLayer* piece);
    // For each cell of the piece moved by `offset`, the grid position of the board cell whose centre
    // lies within kCellMatchDistance of its centre, or QelPuzzleBoard::kNoCell.
    std::vector<QelPuzzleBoard::GridPoint> cellsUnder(QelPuzzleOptionLayer* piece, const engine::Vec2& offset) const;
    QelPuzzleBoard::Rule dropRule() const;
    // The piece lies wholly inside the panel rectangle, where a drop on the board may be made.
    bool isInPanel(QelPuzzleOptionLayer* piece);
    // Brings the hint layer's overlays in line with the board: each hinted colour blinks exactly
    // while the board says so.
    void showHintOverlays();
    void shuffleOptionalLayers();

    QelPuzzleBoard board_;
    engine::Size cellSize_;
    engine::Node* baseCellLayer_ = nullptr;
    engine::Rect answerPanelRect_;
    // Held from their creation until the tray (or, during the tutorial, the board) takes them.
    std::vector<engine::RefPtr<QelPuzzleOptionLayer>> optionalLayers_;
    // One for each board cell, in the board's order.
    std::vector<QelPuzzleGridCell*> allGridCells_;
    // A child of the cell holder while it shows.
    QelPuzzleDropGhost* dropGhost_ = nullptr;
};
