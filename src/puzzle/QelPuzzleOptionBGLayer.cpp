// Sizing the tray and filling it with the board's pieces.
#include "src/puzzle/QelPuzzleOptionBGLayer.h"

#include "engine/base/Log.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/levels/QelPuzzleTrayLayout.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleBestFitRectManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"

QelPuzzleOptionBGLayer* QelPuzzleOptionBGLayer::create() {
    auto* layer = new QelPuzzleOptionBGLayer();
    layer->autorelease();
    layer->setAnchorPoint(engine::Vec2::ZERO);
    // The position has to be set before createBGLayer() runs, because the tray's size is worked
    // out from its own y.
    layer->setPosition(QelPuzzleGameManager::create()->getScreenPosition(QelPuzzleTrayLayout::originFractionX,
                                                                         QelPuzzleTrayLayout::originFractionY));
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

// Searches upward from the tray, so it gives null until the tray hangs somewhere below a gameplay
// layer.
QelPuzzleGameplayLayer* QelPuzzleOptionBGLayer::gameplayLayer() const {
    return QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
}

void QelPuzzleOptionBGLayer::createBGLayer() {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    const engine::Rect visible(game->getScreenPosition(), game->getVisibleSize());
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    QelPuzzleAnswerLayer* board = gameplay != nullptr ? gameplay->getAnswerLayer() : nullptr;
    // These starting values stand in for a missing board: its top is taken as the top of the
    // visible area and its height as zero.
    float boardTop = visible.getMaxY();
    float boardHeight = 0.0f;
    if (board != nullptr) {
        boardTop = board->getPositionY();  // the board's anchor y is 1: its y is its top edge
        boardHeight = board->getContentSize().height;
    } else {
        engine::Log::write("QelPuzzleOptionBGLayer: no board above the tray; the tray reaches up to the top");
    }
    setContentSize(QelPuzzleTrayLayout::traySize(visible, boardTop, boardHeight, getPositionY()));
}

// Needs the tray already attached below the gameplay layer and the board already holding its
// pieces. Without a board the tray still ends up emptied and resized, with no pieces.
void QelPuzzleOptionBGLayer::addOptionLayers(bool avoidHint) {
    removeAllChildren();
    createBGLayer();
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    QelPuzzleAnswerLayer* board = gameplay != nullptr ? gameplay->getAnswerLayer() : nullptr;
    if (board == nullptr) {
        return;
    }
    const std::vector<QelPuzzleOptionLayer*> pieces = board->getOptionalLayers();
    for (QelPuzzleOptionLayer* piece : pieces) {
        addChild(piece);
        // Parks each piece at the packer's offscreen coordinate, so no position from an earlier
        // layout is left on it when packing starts.
        piece->setPosition(QelPuzzleBestFitRectManager::offscreen, QelPuzzleBestFitRectManager::offscreen);
    }

    engine::Rect hintRect;
    if (avoidHint) {
        if (auto* menu = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayMenu>(this)) {
            // False asks for the lower place, which getHintRect gives even when no button exists
            // yet.
            hintRect = menu->getHintRect(false);
        } else {
            engine::Log::write("QelPuzzleOptionBGLayer: no gameplay screen, so no hint button place to keep free");
            // hintRect is still unset here, so the flag is dropped along with it and the packer is
            // not told to keep that rectangle free.
            avoidHint = false;
        }
    }
    // The packer is handed the tray itself, so the pieces must be its children and the tray sized
    // by now. The gameplay pointer cannot be null here, as the board was reached through it.
    QelPuzzleBestFitRectManager::create()->calculateBestFitRect(this, avoidHint, hintRect, gameplay->getCellSize());
    // Homes are read back only after packing; taken any earlier, they would be the offscreen
    // coordinate.
    for (QelPuzzleOptionLayer* piece : pieces) {
        piece->setOrginalPosition(piece->getPosition());
    }
}
