// Building the board and deciding where a dropped piece may stay.
#include "src/puzzle/QelPuzzleAnswerLayer.h"

#include <cassert>
#include <cmath>

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleDropGhost.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"

namespace {

// Builds the board of a stage and decides where dropped pieces may lie. createLevel() turns the
// stage record into board_, a grid-cell node for each board cell and a piece for each colour. A
// drop goes through checkForPlacement(), which tests the panel, snaps the piece to the nearest
// cell and lets board_ judge it; showDropGhost() asks the same without moving the piece. board_
// holds the rules and what is covered, while the nodes supply world positions. allGridCells_ keeps
// the order of board_.cells(), so a board index also finds its node.
constexpr int kCellZ = 1;
// Over the cells, under every piece (they lie in the tray and the gameplay layer above the board).
constexpr int kDropGhostZ = kCellZ + 1;
// The anchor lies on the edge of greatest y, so that edge stays at the same screen height however
// many rows a stage has; further rows extend the layer toward smaller y.
const engine::Vec2 kBoardAnchor(0.5f, 1.0f);
const engine::Vec2 kBoardScreenFraction(0.5f, 0.89f);
// Hint overlays blink between these opacities, this long each way.
constexpr std::uint8_t kHintDimOpacity = 76;
constexpr std::uint8_t kHintBrightOpacity = 255;
// One full blink, down and up again, takes twice this: 1.4 s.
constexpr float kHintBlinkTime = 0.7f;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleAnswerLayer* QelPuzzleAnswerLayer::create() {
    auto* layer = new QelPuzzleAnswerLayer();
    layer->autorelease();
    layer->setAnchorPoint(kBoardAnchor);
    layer->setPosition(game().getScreenPosition(kBoardScreenFraction));
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

// Searched anew on each call. The result is null while this layer has no gameplay layer above it,
// so callers test it.
QelPuzzleGameplayLayer* QelPuzzleAnswerLayer::gameplayLayer() const {
    return QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
}

// --- building ---------------------------------------------------------------------------------------

void QelPuzzleAnswerLayer::createLevel() {
    // The grid cells and the ghost are children here and referred to by plain pointers, so those
    // pointers are cleared together with them. The pieces live elsewhere and are let go by
    // clearing their own list.
    removeAllChildren();
    baseCellLayer_ = nullptr;
    dropGhost_ = nullptr;
    optionalLayers_.clear();
    allGridCells_.clear();

    // The record comes from the gameplay layer, so this layer has to be attached below it before
    // createLevel() is called.
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    const QelPuzzleLevelDetails* level = gameplay != nullptr ? gameplay->getCurrentLevelFile() : nullptr;
    if (level == nullptr) {
        // An empty board replaces the previous one, so that board_ still matches the allGridCells_
        // list just emptied.
        board_ = QelPuzzleBoard();
        engine::Log::write("QelPuzzleAnswerLayer: no stage record to build a board from");
        return;
    }
    // The board comes first: calculateNodeSize() takes the outermost columns and rows from it, and
    // makes the holder that the loop below adds cells to.
    board_ = QelPuzzleBoard(*level);
    calculateNodeSize(*level);

    for (const QelPuzzleBoard::Cell& cell : board_.cells()) {
        QelPuzzleGridCell* gridCell = QelPuzzleGridCell::create();
        gridCell->initGridCell(engine::Vec2(static_cast<float>(cell.at.column), static_cast<float>(cell.at.row)),
                               cell.answer);
        baseCellLayer_->addChild(gridCell, kCellZ);
        gridCell->setPosition(holderPosition(cell.at));
        // Cells of type CELL_EMPTY are listed as well. Leaving one out would shift the entries
        // after it against the board's indices.
        allGridCells_.push_back(gridCell);
        // Comes after setPosition(), because the piece takes over the cell's position as part of
        // its shape.
        addInOptionalLayer(gridCell);
    }
    shuffleOptionalLayers();

    // The holder widened by one cell on each side, in world coordinates: with cells of 40, a
    // holder of 200 x 160 gives a panel of 280 x 240. It is measured only here, so moving the
    // layer later does not move the panel.
    const engine::Rect holder = game().getWorldRect(baseCellLayer_);
    answerPanelRect_ = engine::Rect(holder.origin.x - cellSize_.width, holder.origin.y - cellSize_.height,
                                    holder.size.width + 2.0f * cellSize_.width,
                                    holder.size.height + 2.0f * cellSize_.height);
}

void QelPuzzleAnswerLayer::calculateNodeSize(const QelPuzzleLevelDetails& level) {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    cellSize_ = gameplay != nullptr ? gameplay->getCellSize() : QelPuzzleGameplayLayer::measureCellSize();
    // The layer takes the full grid of the record, the holder only the span between the board's
    // outermost cells. With 8 columns and cells in columns 2 to 5, the layer is 8 cells wide and
    // the holder 4, centred.
    setContentSize(engine::Size(level.columnCount * cellSize_.width, level.rowCount * cellSize_.height));

    const auto columns = static_cast<float>(board_.maxColumn() - board_.minColumn() + 1);
    const auto rows = static_cast<float>(board_.maxRow() - board_.minRow() + 1);
    baseCellLayer_ = engine::Node::create();
    // Opacity set on the layer reaches the grid cells only if this node in between passes it on
    // too.
    baseCellLayer_->setCascadeOpacityEnabled(true);
    baseCellLayer_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    baseCellLayer_->setContentSize(engine::Size(columns * cellSize_.width, rows * cellSize_.height));
    addChild(baseCellLayer_);
    baseCellLayer_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

// Gives the centre of a cell in the holder's coordinates. With a smallest column of 2 and a cell
// width of 40, column 3 lies at (3 - 2 + 0.5) * 40 = 60.
engine::Vec2 QelPuzzleAnswerLayer::holderPosition(QelPuzzleBoard::GridPoint at) const {
    return {(static_cast<float>(at.column) - static_cast<float>(board_.minColumn()) + 0.5f) * cellSize_.width,
            (static_cast<float>(at.row) - static_cast<float>(board_.minRow()) + 0.5f) * cellSize_.height};
}

void QelPuzzleAnswerLayer::addInOptionalLayer(QelPuzzleGridCell* cell) {
    const enumCellType type = cell->getCellType();
    // Such a cell stays on the grid but belongs to no piece.
    if (type == CELL_EMPTY) {
        return;
    }
    QelPuzzleOptionLayer* piece = getOptionalLayer(type);
    // The first cell of a colour makes its piece and later ones join it, so a colour has one piece
    // even if its cells are not neighbours.
    if (piece == nullptr) {
        piece = QelPuzzleOptionLayer::create(type);
        optionalLayers_.emplace_back(piece);
    }
    piece->addGridCell(cell->getPosition());
}

void QelPuzzleAnswerLayer::shuffleOptionalLayers() {
    QelPuzzlePieceShuffle::shuffle(optionalLayers_, QelPuzzlePieceShuffle::drawSeed());
}

// --- dropping ---------------------------------------------------------------------------------------

std::vector<QelPuzzleGridCell*> QelPuzzleAnswerLayer::getCollidedCells(const engine::Rect& rect) {
    std::vector<QelPuzzleGridCell*> collided;
    for (QelPuzzleGridCell* cell : allGridCells_) {
        if (game().getWorldRect(cell).intersectsRect(rect)) {
            collided.push_back(cell);
        }
    }
    return collided;
}

std::optional<engine::Vec2> QelPuzzleAnswerLayer::snapOffset(QelPuzzleOptionLayer* piece) {
    if (piece->getChildren().empty()) {
        return std::nullopt;
    }
    // One cell is enough to find the shift for the whole piece, since its cells keep the spacing
    // of the grid. A first cell centred at (103, 58) with the nearest grid cell at (100, 60) gives
    // the offset (-3, 2).
    engine::Node* firstCell = piece->getChildren().front();
    const engine::Vec2 firstCentre = piece->convertToWorldSpace(firstCell->getPosition());
    QelPuzzleGridCell* nearest = nullptr;
    // Also an upper limit: a cell at this distance or farther is not taken. On a tie the cell
    // earlier in board order wins.
    float nearestDistance = kNearestCellStart;
    for (QelPuzzleGridCell* cell : getCollidedCells(game().getWorldRect(firstCell))) {
        const float distance = baseCellLayer_->convertToWorldSpace(cell->getPosition()).distance(firstCentre);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = cell;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    // A difference in world coordinates. checkForPlacement() adds it to the piece's own position,
    // which relies on the piece's parent being neither scaled nor rotated.
    return baseCellLayer_->convertToWorldSpace(nearest->getPosition()) - firstCentre;
}

bool QelPuzzleAnswerLayer::checkForPlacement(QelPuzzleOptionLayer* piece) {
    if (!isInPanel(piece)) {
        // Only a piece outside the panel is sent back here. After the other refusals it stays
        // where it was dropped or snapped to, and the caller has to act on the false.
        piece->resetPosition();
        return false;
    }
    const std::optional<engine::Vec2> offset = snapOffset(piece);
    if (!offset) {
        return false;
    }
    // The piece moves before it is judged, because checkForAllCells() measures it where it stands.
    // It keeps this position even if the board refuses it.
    piece->setPosition(piece->getPosition() + *offset);
    return checkForAllCells(piece);
}

// Returns one entry for each cell of the piece, in the order of its children. A cell over nothing
// gives kNoCell instead of being left out, so the board can tell a partly covered drop from a
// smaller piece.
std::vector<QelPuzzleBoard::GridPoint> QelPuzzleAnswerLayer::cellsUnder(QelPuzzleOptionLayer* piece,
                                                                        const engine::Vec2& offset) const {
    std::vector<QelPuzzleBoard::GridPoint> under;
    for (engine::Node* pieceCell : piece->getChildren()) {
        const engine::Vec2 centre = piece->convertToWorldSpace(pieceCell->getPosition()) + offset;
        QelPuzzleBoard::GridPoint at = QelPuzzleBoard::kNoCell;
        // A cell is far wider than twice the match distance, so only the cell the centre falls in
        // can match it.
        if (baseCellLayer_ != nullptr && cellSize_.width > 0.0f && cellSize_.height > 0.0f) {
            // In the holder's coordinates a division finds the cell: with a cell width of 40 and a
            // smallest column of 2, x = 90 gives floor(2.25) + 2 = column 4.
            const engine::Vec2 local = baseCellLayer_->convertToNodeSpace(centre);
            const float column = std::floor(local.x / cellSize_.width) + static_cast<float>(board_.minColumn());
            const float row = std::floor(local.y / cellSize_.height) + static_cast<float>(board_.minRow());
            // Checked while the values are still floats, since converting a float outside the
            // range of int is undefined. A point inside the box can still have no board cell,
            // which indexOf() reports.
            const bool inBox = column >= static_cast<float>(board_.minColumn()) &&
                               column <= static_cast<float>(board_.maxColumn()) &&
                               row >= static_cast<float>(board_.minRow()) && row <= static_cast<float>(board_.maxRow());
            const std::optional<std::size_t> cell =
                inBox ? board_.indexOf({static_cast<int>(column), static_cast<int>(row)}) : std::nullopt;
            // One grid cell per board cell, in the board's order.
            assert(!cell || *cell < allGridCells_.size());
            // Falling inside a cell is not enough: the centre must also be close to the cell's
            // centre, measured in world coordinates.
            if (cell && baseCellLayer_->convertToWorldSpace(allGridCells_[*cell]->getPosition()).distance(centre) <
                            kCellMatchDistance) {
                at = board_.cells()[*cell].at;
            }
        }
        under.push_back(at);
    }
    return under;
}

QelPuzzleBoard::Rule QelPuzzleAnswerLayer::dropRule() const {
    // In the tutorial a piece may stay only on the cells of its own colour; otherwise any place
    // where it fits will do.
    return game().getTutorial() ? QelPuzzleBoard::Rule::OwnCellsOnly : QelPuzzleBoard::Rule::AnyFit;
}

std::optional<std::vector<QelPuzzleBoard::GridPoint>> QelPuzzleAnswerLayer::getAcceptedDrop(
    QelPuzzleOptionLayer* piece) {
    // Runs the same tests in the same order as checkForPlacement(), with the offset added in the
    // calculation instead of moving the piece. A change to one needs the same change in the other,
    // or the ghost would promise drops that are then refused.
    if (!isInPanel(piece)) {
        return std::nullopt;
    }
    const std::optional<engine::Vec2> offset = snapOffset(piece);
    if (!offset) {
        return std::nullopt;
    }
    std::vector<QelPuzzleBoard::GridPoint> targets = cellsUnder(piece, *offset);
    if (!board_.judge(piece->getCellType(), targets, dropRule()).accepted) {
        return std::nullopt;
    }
    return targets;
}

bool QelPuzzleAnswerLayer::isInPanel(QelPuzzleOptionLayer* piece) {
    // The whole rectangle of the piece must lie in the panel; an overlap is not enough.
    return game().rectContainsRect(answerPanelRect_, game().getWorldRect(piece));
}

bool QelPuzzleAnswerLayer::checkForAllCells(QelPuzzleOptionLayer* piece) {
    // The offset is zero because checkForPlacement() has already moved the piece onto the grid.
    const QelPuzzleBoard::Placement placement =
        board_.place(piece->getCellType(), cellsUnder(piece, engine::Vec2::ZERO), dropRule());
    // Follows place(), as the drop can change which hints the board wants shown.
    showHintOverlays();
    // A covered shape is solved wherever each piece lies on it, and whether or not this drop stays.
    if (placement.fits) {
        checkForGameOver();
    }
    return placement.accepted;
}

bool QelPuzzleAnswerLayer::checkForOptionalRect(QelPuzzleOptionLayer* piece) {
    engine::Rect freeSpace = game().getScreenRect();
    // The origin stays, so the factor moves only the edge of greatest y.
    freeSpace.size.height *= kFreeSpaceHeightFactor;
    const engine::Rect board = baseCellLayer_ != nullptr ? game().getWorldRect(baseCellLayer_) : engine::Rect::ZERO;
    QelPuzzleGameplayMenu* menu = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayMenu>(this);
    // Without a hint button there is nothing to keep clear (its rectangle would be the zero one).
    const bool avoidHint = menu != nullptr && menu->getHintBtn() != nullptr;
    const engine::Rect hint = avoidHint ? menu->getCurrentHintRect() : engine::Rect::ZERO;
    // Tested cell by cell and not by the rectangle of the piece, so the empty corner of an
    // L-shaped piece may overlap the board or the hint button.
    for (engine::Node* pieceCell : piece->getChildren()) {
        const engine::Rect cell = game().getWorldRect(pieceCell);
        if (cell.intersectsRect(board) || !game().rectContainsRect(freeSpace, cell) ||
            (avoidHint && cell.intersectsRect(hint))) {
            return false;
        }
    }
    return true;
}

void QelPuzzleAnswerLayer::checkForGameOver() {
    // One fitting piece does not end the stage; the board as a whole is asked.
    if (!board_.isSolved()) {
        return;
    }
    if (QelPuzzleGameplayLayer* gameplay = gameplayLayer()) {
        gameplay->showGameOverPopup();
    }
}

engine::Rect QelPuzzleAnswerLayer::getGameplayRect() {
    // The holder alone, without the one-cell margin of the panel, and a zero rectangle until a
    // board has been built.
    return baseCellLayer_ != nullptr ? game().getWorldRect(baseCellLayer_) : engine::Rect::ZERO;
}

// --- the board ------------------------------------------------------------------------------------

std::vector<QelPuzzleGridCell*> QelPuzzleAnswerLayer::getCellsCoveredBy(enumCellType colour) const {
    std::vector<QelPuzzleGridCell*> covered;
    for (std::size_t cell : board_.cellsCoveredBy(colour)) {
        // The board answers with indices into its own cells, which address the nodes directly.
        covered.push_back(allGridCells_[cell]);
    }
    return covered;
}

void QelPuzzleAnswerLayer::vacate(enumCellType colour) {
    board_.vacate(colour);
    // Freed cells can change whether a hint is due, so the overlays are brought in line at once.
    showHintOverlays();
}

void QelPuzzleAnswerLayer::showDropGhost(QelPuzzleOptionLayer* piece) {
    const std::optional<std::vector<QelPuzzleBoard::GridPoint>> drop = getAcceptedDrop(piece);
    if (!drop || baseCellLayer_ == nullptr) {
        removeDropGhost();
        return;
    }
    // A ghost belongs to one colour. While the same piece is dragged it is reused and only told
    // its new cells; another piece needs a new one.
    if (dropGhost_ != nullptr && dropGhost_->getColour() != piece->getCellType()) {
        removeDropGhost();
    }
    if (dropGhost_ == nullptr) {
        dropGhost_ = QelPuzzleDropGhost::create(piece->getCellType());
        baseCellLayer_->addChild(dropGhost_, kDropGhostZ);
    }
    std::vector<engine::Vec2> centres;
    for (const QelPuzzleBoard::GridPoint& at : *drop) {
        centres.push_back(holderPosition(at));
    }
    dropGhost_->showOn(std::move(centres), cellSize_);
}

void QelPuzzleAnswerLayer::removeDropGhost() {
    if (dropGhost_ != nullptr) {
        dropGhost_->removeFromParent();
        // The holder no longer has the node, so a pointer kept here could outlive it, and
        // showDropGhost() would take it for a ghost still on the board.
        dropGhost_ = nullptr;
    }
}

// --- hints --------------------------------------------------------------------------------------------

void QelPuzzleAnswerLayer::addForHintArray(enumCellType type) {
    // Only notes the colour. Nothing appears until showHintOverlays() runs, as it does after
    // initHint(), vacate() or a drop.
    board_.addForHintArray(type);
}

enumCellType QelPuzzleAnswerLayer::getNextHint() {
    return board_.getNextHint();
}

void QelPuzzleAnswerLayer::initHint() {
    board_.initHint();
    showHintOverlays();
}

void QelPuzzleAnswerLayer::showHintOverlays() {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    engine::Node* overlays = gameplay != nullptr ? gameplay->getHintBaseLayer() : nullptr;
    if (overlays == nullptr) {
        return;
    }
    for (const enumCellType type : board_.hintedColours()) {
        // The colour number serves as the tag of its overlays, so the hint layer itself records
        // what is shown and no separate list has to be kept in step.
        const int tag = static_cast<int>(type);
        const bool shown = overlays->getChildByTag(tag) != nullptr;
        // The test for existing overlays makes repeated calls harmless; without it each drop would
        // lay another set over the first.
        if (board_.isHintShown(type) && !shown) {
            playHintAnimation(type);
        } else if (!board_.isHintShown(type) && shown) {
            // One call removes one child, but a colour has an overlay for each of its cells: a
            // hint of four cells takes four rounds.
            while (overlays->getChildByTag(tag) != nullptr) {
                overlays->removeChildByTag(tag);
            }
        }
    }
}

void QelPuzzleAnswerLayer::playHintAnimation(enumCellType type) {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    engine::Node* overlays = gameplay != nullptr ? gameplay->getHintBaseLayer() : nullptr;
    if (overlays == nullptr) {
        return;
    }
    const float gridScale = game().getGridScale();
    for (const QelPuzzleBoard::Cell& cell : board_.cells()) {
        // The hint marks where the colour belongs in the solution, not the cells its piece covers
        // now.
        if (cell.answer != type) {
            continue;
        }
        engine::Sprite* overlay = engine::Sprite::create(QelPuzzleCellImage::imageFor(type));
        overlays->addChild(overlay);
        // These are the holder's coordinates, so the hint layer must share the holder's origin and
        // scale for the overlays to lie on their cells.
        overlay->setPosition(holderPosition(cell.at));
        overlay->setTag(static_cast<int>(type));
        overlay->setScale(gridScale);
        overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kHintBlinkTime, kHintDimOpacity),
            engine::FadeTo::create(kHintBlinkTime, kHintBrightOpacity))));
    }
}

// Null means the colour has no piece yet, which is how addInOptionalLayer() knows to make one.
QelPuzzleOptionLayer* QelPuzzleAnswerLayer::getOptionalLayer(enumCellType type) {
    for (const auto& piece : optionalLayers_) {
        if (piece->getCellType() == type) {
            return piece.get();
        }
    }
    return nullptr;
}

// The plain pointers stay owned by this layer's list, and createLevel() empties that list; callers
// should fetch them again after a new board is built.
std::vector<QelPuzzleOptionLayer*> QelPuzzleAnswerLayer::getOptionalLayers() {
    std::vector<QelPuzzleOptionLayer*> pieces;
    pieces.reserve(optionalLayers_.size());
    for (const auto& piece : optionalLayers_) {
        pieces.push_back(piece.get());
    }
    return pieces;
}
