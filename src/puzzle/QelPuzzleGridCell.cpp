// Board cells: images, covering and vacating, and what that tells the hint bookkeeping.
#include "src/puzzle/QelPuzzleGridCell.h"

#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleNodeSearch.h"

namespace {

constexpr int kTileZ = -1;
constexpr int kEmptyMarkZ = 0;

}  // namespace

QelPuzzleGridCell* QelPuzzleGridCell::create() {
    auto* cell = new QelPuzzleGridCell();
    cell->autorelease();
    cell->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    cell->setCascadeOpacityEnabled(true);
    cell->setContentSize(QelPuzzleGameplayLayer::measureCellSize());
    return cell;
}

void QelPuzzleGridCell::initGridCell(const engine::Vec2& gridID, enumCellType type) {
    cellType_ = type;
    gridID_ = gridID;
    isCorrectEnum_ = false;
    hasHint_ = false;
    occupied_ = false;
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
        occupied_ = true;
        isCorrectEnum_ = true;
        occupiedType_ = CELL_EMPTY;
    }
}

void QelPuzzleGridCell::setAnswerType(enumCellType type) {
    occupied_ = true;
    if (type == cellType_) {
        isCorrectEnum_ = true;
    }
    if (hasHint_ && isCorrectEnum_) {
        if (QelPuzzleGameplayLayer* gameplay = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this)) {
            gameplay->checkHintCount(cellType_);
        }
    }
    occupiedType_ = type;
}

void QelPuzzleGridCell::resetAnswer() {
    QelPuzzleGameplayLayer* gameplay = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
    if (hasHint_) {
        if (gameplay != nullptr) {
            gameplay->playOldHintAnimation(cellType_);
        }
    } else if (QelPuzzleAnswerLayer* board = QelPuzzleNodeSearch::findAncestor<QelPuzzleAnswerLayer>(this)) {
        board->addForHintArray(cellType_);
    }
    // The hint display may just have cleared the mark: then the count was rebuilt without this cell.
    if (hasHint_ && isCorrectEnum_ && gameplay != nullptr) {
        gameplay->setHintCellCount(cellType_);
    }
    occupied_ = false;
    isCorrectEnum_ = false;
    occupiedType_ = CELL_NONE;
}
