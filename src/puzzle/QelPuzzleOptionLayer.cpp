// Pieces: their cells, their booking of board cells, and the drag from pick-up to drop.
#include "src/puzzle/QelPuzzleOptionLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptinalGridCell.h"
#include "src/puzzle/QelPuzzleOptionBGLayer.h"
#include "src/puzzle/QelPuzzlePieceShadow.h"
#include "src/puzzle/QelPuzzleSettleFlash.h"
#include "src/services/QelPuzzleSoundManager.h"

namespace {

// Carries a piece from its list of cell positions through drag and drop. addGridCell rebuilds the
// child cells, and these pass their touches to the ccTouch methods here. While a finger moves the
// piece, its shadow and the board's ghost follow; at the end the board either books the cells or
// returnPiece takes the piece back. landedPosition_ is where a failed drag returns to,
// orginalPosition_ the home that resetPosition restores, and userInteraction_ locks the piece.
// Bookings are looked up on the board by colour alone, so two pieces of one colour could not be
// told apart there.
QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzleSoundManager& sound() {
    return *QelPuzzleSoundManager::create();
}

}  // namespace

QelPuzzleOptionLayer::QelPuzzleOptionLayer(enumCellType type) : cellType_(type) {}

QelPuzzleOptionLayer::~QelPuzzleOptionLayer() = default;

QelPuzzleOptionLayer* QelPuzzleOptionLayer::create(enumCellType type) {
    auto* piece = new QelPuzzleOptionLayer(type);
    piece->autorelease();
    piece->setAnchorPoint(engine::Vec2::ZERO);
    piece->setCascadeOpacityEnabled(true);
    piece->setScale(kTrayScale);
    return piece;
}

QelPuzzleGameplayLayer* QelPuzzleOptionLayer::gameplayLayer() const {
    return QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
}

// Null until the piece hangs below a gameplay layer that has a board, so callers must check it.
QelPuzzleAnswerLayer* QelPuzzleOptionLayer::answerLayer() const {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    return gameplay != nullptr ? gameplay->getAnswerLayer() : nullptr;
}

// --- cells ----------------------------------------------------------------------------------------

void QelPuzzleOptionLayer::addGridCell(const engine::Vec2& position) {
    cellPositions_.push_back(position);
    // The whole piece is rebuilt after each added cell, so size and children always match the
    // list. Adding four cells creates 1 + 2 + 3 + 4 = 10 cell nodes, of which the last four
    // remain.
    calculateContentSize();
}

void QelPuzzleOptionLayer::calculateContentSize() {
    if (cellPositions_.empty()) {
        return;
    }
    const engine::Size cell = QelPuzzleGameplayLayer::measureCellSize();
    // Starting from a real position and not from zero keeps the origin out of the bounding box.
    // low and high are cell centres, not edges.
    engine::Vec2 low = cellPositions_.front();
    engine::Vec2 high = low;
    for (const engine::Vec2& position : cellPositions_) {
        low = engine::Vec2(std::min(low.x, position.x), std::min(low.y, position.y));
        high = engine::Vec2(std::max(high.x, position.x), std::max(high.y, position.y));
    }

    tutorialPos_ = engine::Vec2::ZERO;
    if (game().getTutorial()) {
        float sum = 0.0f;
        int count = 0;
        for (const engine::Vec2& position : cellPositions_) {
            // Picks the cells of the top row, with a tolerance of one point for float positions.
            // The cell that gave high.y always qualifies, so count is at least 1 in the division
            // below.
            if (std::fabs(position.y - high.y) < 1.0f) {
                sum += position.x - low.x;
                ++count;
            }
        }
        // The mean x of the top row and its height, both measured from low. For centres (100,
        // 160), (100, 200) and (140, 200) the top row gives (0 + 40) / 2, so the result is (20,
        // 40).
        tutorialPos_ = engine::Vec2(sum / static_cast<float>(count), high.y - low.y);
    }

    // Centres leave out half a cell at either side, so one full cell is added: centres from 100 to
    // 140 with cells of 40 make a width of 80.
    setContentSize(engine::Size(high.x - low.x + cell.width, high.y - low.y + cell.height));
    removeAllChildren();
    // The lower left corner of the box in the coordinates of the list. With low (100, 160) and
    // cells of 40 it is (80, 140), so the cell at (100, 160) lands at (20, 20) inside the piece.
    const engine::Vec2 origin(low.x - cell.width * 0.5f, low.y - cell.height * 0.5f);
    for (const engine::Vec2& position : cellPositions_) {
        QelPuzzleOptinalGridCell* pieceCell = QelPuzzleOptinalGridCell::create(cellType_);
        pieceCell->setPosition(position - origin);
        addChild(pieceCell);
    }
}

// Changes only the stored return place and the booking; the node itself is not moved here.
void QelPuzzleOptionLayer::resetPosition() {
    landedPosition_ = orginalPosition_;
    freePlacementCells();
}

std::vector<QelPuzzleGridCell*> QelPuzzleOptionLayer::getPlacementCells() const {
    const QelPuzzleAnswerLayer* board = answerLayer();
    return board != nullptr ? board->getCellsCoveredBy(cellType_) : std::vector<QelPuzzleGridCell*>();
}

void QelPuzzleOptionLayer::freePlacementCells() {
    if (QelPuzzleAnswerLayer* board = answerLayer()) {
        board->vacate(cellType_);
    }
}

// --- dragging ---------------------------------------------------------------------------------------

engine::Vec2 QelPuzzleOptionLayer::getDragPosition(const engine::Vec2& touchInParent) const {
    // The lift is counted in board cells, not in the piece's current scale, so it is the same for
    // a piece picked up at tray scale. The anchor set in create is (0, 0), which makes the anchor
    // term zero.
    const float cellHeight = QelPuzzleGameplayLayer::measureCellSize().height;
    return {touchInParent.x, touchInParent.y + getAnchorPointInPoints().y + kDragLiftCells * cellHeight};
}

void QelPuzzleOptionLayer::moveToFinger(const engine::Touch* touch) {
    const engine::Node* parent = getParent();
    // setPosition works in the parent's space, so the touch is converted first; the tray and the
    // board have different origins.
    const engine::Vec2 location = parent != nullptr ? parent->convertToNodeSpace(touch->getLocation())
                                                    : touch->getLocation();
    setPosition(getDragPosition(location));
}

void QelPuzzleOptionLayer::ccTouchBegin(engine::Touch* touch, engine::Node* /*node*/) {
    if (!userInteraction_) {
        return;
    }
    sound().playOptionalPickSFX();
    // Has to be saved before moveToFinger overwrites the position, since returnPiece goes back to
    // it.
    landedPosition_ = getPosition();
    moveToFinger(touch);
    setScale(1.0f);
    if (!game().getTutorial()) {
        // Only outside the tutorial does the piece raise itself; ccTouchEnd and returnPiece set
        // the order back to 0 under the same condition.
        setLocalZOrder(kDraggedZOrder);
    } else if (QelPuzzleGameplayLayer* gameplay = gameplayLayer()) {
        gameplay->resetLocalZOrder();
    }
    // Comes last because shadow and ghost are taken from the piece's new position and scale.
    showDragFeedback();
}

void QelPuzzleOptionLayer::ccTouchMove(engine::Touch* touch, engine::Node* /*node*/) {
    if (userInteraction_) {
        moveToFinger(touch);
        showDragFeedback();
    }
}

void QelPuzzleOptionLayer::showDragFeedback() {
    // The first call of a drag casts the shadow and later ones move it; endDragFeedback clears the
    // pointer, so the next drag casts a new one.
    if (shadow_ == nullptr) {
        shadow_ = QelPuzzlePieceShadow::castBy(*this);
    } else {
        shadow_->follow(*this);
    }
    if (QelPuzzleAnswerLayer* board = answerLayer()) {
        board->showDropGhost(this);
    }
}

// Runs twice for a rejected drop, from ccTouchEnd and again from returnPiece; the null check makes
// the second pass skip the shadow.
void QelPuzzleOptionLayer::endDragFeedback() {
    if (shadow_ != nullptr) {
        shadow_->removeFromParent();
        shadow_.reset();
    }
    if (QelPuzzleAnswerLayer* board = answerLayer()) {
        board->removeDropGhost();
    }
}

void QelPuzzleOptionLayer::ccTouchEnd(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    if (!userInteraction_) {
        return;
    }
    endDragFeedback();
    const bool tutorial = game().getTutorial();
    if (!tutorial) {
        setLocalZOrder(0);
    }
    QelPuzzleAnswerLayer* board = answerLayer();
    if (board == nullptr || !board->checkForPlacement(this)) {
        returnPiece();
        return;
    }
    if (tutorial) {
        game().changeParentTo(this, board, kDraggedZOrder);
    }
    // Read only after the possible change of parent, because a position counts in the space of the
    // current parent. The drop place becomes both the home and the return place.
    orginalPosition_ = getPosition();
    landedPosition_ = orginalPosition_;
    sound().playOptionalDropSFX();
    QelPuzzleSettleFlash::playOn(*this);
    if (tutorial) {
        // The tutorial piece is locked before the next step is shown, so later touches cannot lift
        // it off the board.
        userInteraction_ = false;
        if (QelPuzzleGameplayLayer* gameplay = gameplayLayer()) {
            gameplay->showNextTutorial();
        }
    }
}

void QelPuzzleOptionLayer::ccTouchCancel(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    returnPiece();
}

void QelPuzzleOptionLayer::returnPiece() {
    // Done before the lock test, so a piece locked in the middle of a drag does not leave its
    // shadow or the ghost behind.
    endDragFeedback();
    if (!userInteraction_) {
        return;
    }
    const bool tutorial = game().getTutorial();
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    QelPuzzleAnswerLayer* board = answerLayer();
    if (tutorial && gameplay != nullptr && gameplay->getOptionBGLayer() != nullptr && getParent() != nullptr) {
        // landedPosition_ belongs to the old parent's space, so it is turned into world
        // coordinates before the parent changes and into tray coordinates afterwards. The piece
        // thus returns to the same spot on screen.
        const engine::Vec2 world = getParent()->convertToWorldSpace(landedPosition_);
        engine::Node* tray = gameplay->getOptionBGLayer();
        game().changeParentTo(this, tray, getLocalZOrder());
        landedPosition_ = tray->convertToNodeSpace(world);
    }
    sound().playOptionalDropSFX();

    setScale(kTrayScale);
    // Tested at tray scale, the size the piece would have there. If the tray accepts the spot, it
    // becomes the new home; otherwise the place from the pick-up stands. In the tutorial the test
    // still runs, but its result is ignored.
    if (board != nullptr && board->checkForOptionalRect(this) && !tutorial) {
        orginalPosition_ = getPosition();
        landedPosition_ = orginalPosition_;
    }
    setPosition(landedPosition_);
    // Gives up the old booking, so a piece that ends in the tray holds no board cells; the
    // placement check below books them again when it is back on the board.
    freePlacementCells();

    // Back on a board position, the piece books its cells there again.
    setScale(1.0f);
    // The panel test needs the full scale set just above and comes before checkForPlacement, which
    // books cells on success: a piece outside the panel never gets that far.
    const bool backOnBoard = board != nullptr &&
                             game().rectContainsRect(board->getAnswerPanelRect(), game().getWorldRect(this)) &&
                             board->checkForPlacement(this);
    if (!backOnBoard) {
        setScale(kTrayScale);
    }

    if (tutorial) {
        if (gameplay != nullptr) {
            gameplay->resetTutorial();
        }
    } else {
        setLocalZOrder(0);
    }
}
