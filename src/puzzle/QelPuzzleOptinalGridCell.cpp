// Piece cells: the coloured image and the hand-over of fingers to the piece.
#include "src/puzzle/QelPuzzleOptinalGridCell.h"

#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"

// Builds one coloured cell of a piece and turns touches on it into touches on the whole piece.
// create sizes the node, centres the image and registers the cell as its own touch target.
// ccTouchBegin decides whether the finger is claimed, and the later events go on to the parent
// piece. The piece is looked up anew for each event, so the cell stores no pointer to it.
QelPuzzleOptinalGridCell* QelPuzzleOptinalGridCell::create(enumCellType type) {
    auto* cell = new QelPuzzleOptinalGridCell();
    cell->autorelease();
    cell->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    cell->setCascadeOpacityEnabled(true);
    cell->setContentSize(QelPuzzleGameplayLayer::measureCellSize());

    engine::Sprite* image = engine::Sprite::create(QelPuzzleCellImage::imageFor(type));
    image->setPosition(cell->getContentSize().width * 0.5f, cell->getContentSize().height * 0.5f);
    image->setScale(QelPuzzleGameManager::create()->getGridScale());
    cell->addChild(image);

    cell->addEventListenerForSingleTouch(cell);
    // Copied from the content size, so it has to come after setContentSize. getRect enlarges it on
    // each call: a cell 50 points wide reacts over 80, 15 beyond either edge.
    cell->userTouchArea_ = cell->getContentSize();
    return cell;
}

QelPuzzleOptionLayer* QelPuzzleOptinalGridCell::piece() const {
    // Null when the cell has no parent or one of another type; the touch methods then drop the
    // event.
    return dynamic_cast<QelPuzzleOptionLayer*>(getParent());
}

engine::Rect QelPuzzleOptinalGridCell::getRect() {
    return getRectCalculation(getAnchorPoint(), userTouchArea_ * kHitAreaFactor);
}

bool QelPuzzleOptinalGridCell::ccTouchBegin(engine::Touch* touch, engine::Node* node) {
    if (QelPuzzleGameManager::create()->getGamePaused()) {
        return false;
    }
    QelPuzzleGameplayLayer* gameplay = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
    if (gameplay == nullptr || !gameplay->getUserInteraction()) {
        return false;
    }
    // Claimed even when the piece is locked, so the finger reaches nothing behind it.
    if (QelPuzzleOptionLayer* owner = piece()) {
        owner->ccTouchBegin(touch, node);
    }
    return true;
}

void QelPuzzleOptinalGridCell::ccTouchMove(engine::Touch* touch, engine::Node* node) {
    // Pause and user interaction are tested only in ccTouchBegin, so a drag already under way
    // still gets its moves and its end.
    if (QelPuzzleOptionLayer* owner = piece()) {
        owner->ccTouchMove(touch, node);
    }
}

void QelPuzzleOptinalGridCell::ccTouchEnd(engine::Touch* touch, engine::Node* node) {
    if (QelPuzzleOptionLayer* owner = piece()) {
        owner->ccTouchEnd(touch, node);
    }
}

void QelPuzzleOptinalGridCell::ccTouchCancel(engine::Touch* touch, engine::Node* node) {
    if (QelPuzzleOptionLayer* owner = piece()) {
        owner->ccTouchCancel(touch, node);
    }
}
