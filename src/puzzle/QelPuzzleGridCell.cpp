// Board cells: their images, and what the board says covers them.
#include "src/puzzle/QelPuzzleGridCell.h"

#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"

namespace {

// Draws one board square and answers questions about what covers it. The cell keeps just its type,
// grid position and sprites; occupant, hint and correctness are looked up in the answer layer's
// board at each call, so they cannot go stale here. A cell must therefore be initialised and sit
// somewhere below an answer layer before its answers mean anything.
constexpr int kTileZ = -1;
constexpr int kEmptyMarkZ = 0;

}  // namespace

QelPuzzleGridCell* QelPuzzleGridCell::create() {
    auto* cell = new QelPuzzleGridCell();
    cell->autorelease();
    cell->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    cell->setCascadeOpacityEnabled(true);
    // This size already includes the grid scale, so the tile, scaled by the same factor in
    // addUI(), fills the cell exactly.
    cell->setContentSize(QelPuzzleGameplayLayer::measureCellSize());
    return cell;
}

// Type and position are stored before addUI(), which reads the type. Call it once per cell: a
// second call would add another set of sprites.
void QelPuzzleGridCell::initGridCell(const engine::Vec2& gridID, enumCellType type) {
    cellType_ = type;
    gridID_ = gridID;
    addUI();
}

void QelPuzzleGridCell::addUI() {
    const float gridScale = QelPuzzleGameManager::create()->getGridScale();
    const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    tileSprite_ = engine::Sprite::create(QelPuzzleCellImage::kTileImage);
    tileSprite_->setPosition(centre);
    tileSprite_->setScale(gridScale);
    addChild(tileSprite_, kTileZ);
    if (cellType_ == CELL_EMPTY) {
        emptySprite_ = engine::Sprite::create(QelPuzzleCellImage::kEmptyImage);
        emptySprite_->setPosition(centre);
        emptySprite_->setScale(gridScale);
        addChild(emptySprite_, kEmptyMarkZ);
    }
}

// Gives null outside an answer layer or for a position the board does not have. The result points
// into the board's own cells, so callers use it at once and do not keep it.
const QelPuzzleBoard::Cell* QelPuzzleGridCell::boardCell() const {
    const QelPuzzleAnswerLayer* layer = QelPuzzleNodeSearch::findAncestor<QelPuzzleAnswerLayer>(this);
    if (layer == nullptr) {
        return nullptr;
    }
    const QelPuzzleBoard& board = layer->getBoard();
    const std::optional<std::size_t> index =
        board.indexOf({static_cast<int>(gridID_.x), static_cast<int>(gridID_.y)});
    return index ? &board.cells()[*index] : nullptr;
}

enumCellType QelPuzzleGridCell::getOccupiedType() {
    const QelPuzzleBoard::Cell* cell = boardCell();
    // CELL_NONE also stands for a cell that has no board, so it does not prove that the square is
    // free.
    return cell != nullptr ? cell->occupant : CELL_NONE;
}

bool QelPuzzleGridCell::getHasHint() {
    const QelPuzzleBoard::Cell* cell = boardCell();
    return cell != nullptr && cell->hinted;
}

bool QelPuzzleGridCell::getOccupied() {
    const QelPuzzleBoard::Cell* cell = boardCell();
    return cell != nullptr && cell->occupied();
}

bool QelPuzzleGridCell::getIsCorrectEnum() {
    const QelPuzzleBoard::Cell* cell = boardCell();
    return cell != nullptr && cell->correct;
}
