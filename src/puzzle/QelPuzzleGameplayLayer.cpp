// Building a stage, starting and ending play, hint counts and the tutorial's steps.
#include "src/puzzle/QelPuzzleGameplayLayer.h"

#include <functional>
#include <optional>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionBGLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

constexpr const char* kLevelFont = "Roboto-Thin.ttf";
constexpr float kLevelFontSize = 40.0f;
constexpr int kLevelColour = 0xEACD80;
// Fractions of the screen, handed to getScreenPosition. The tall variant puts the title a little
// lower, at 0.935 of the height instead of 0.95, and is chosen when getInfinityDisplay() is true.
const engine::Vec2 kLevelFraction(0.5f, 0.95f);
const engine::Vec2 kLevelFractionTall(0.5f, 0.935f);
const engine::Color4B kLevelShadow(0, 0, 0, 38);
const engine::Size kLevelShadowOffset(0.0f, -4.5f);
constexpr const char* kMissingStageFont = "Roboto-Light.ttf";
constexpr float kMissingStageFontSize = 30.0f;
constexpr int kMissingStageColour = 0xFFFFFF;
const engine::Vec2 kMissingStageFraction(0.5f, 0.6f);

// A piece held during the tutorial goes over the hint overlays, which drop under it.
constexpr int kNoHintLayerZ = 2;

// State is set through one call and read back through another, so create() has to hand out the
// same manager each time.
QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

// autorelease() leaves the new layer without an owner of its own, so the caller has to add it to a
// parent or retain it, as the gameplay menu does right after creating it.
QelPuzzleGameplayLayer* QelPuzzleGameplayLayer::create() {
    auto* layer = new QelPuzzleGameplayLayer();
    layer->autorelease();
    layer->initLayer();
    return layer;
}

void QelPuzzleGameplayLayer::initLayer() {
    // The fades in loadNextLevel and resetForGameCompleted act on this node alone. Cascading is
    // what carries them on to title, board and tray.
    setCascadeOpacityEnabled(true);
    cellSize_ = measureCellSize();
}

engine::Size QelPuzzleGameplayLayer::measureCellSize() {
    // Image sizes are in pixels and node sizes in points. With a content scale factor of 2 and a
    // grid scale of 0.5, scale becomes 0.25, so a tile image 100 pixels wide gives a cell of 25
    // points.
    const float pointsPerPixel = 1.0f / engine::Director::getInstance()->getContentScaleFactor();
    const float scale = game().getGridScale() * pointsPerPixel;
    return engine::SpriteFrameCache::getInstance().getImageSize(QelPuzzleCellImage::kTileImage) * scale;
}

QelPuzzleGameplayMenu* QelPuzzleGameplayLayer::gameplayMenu() const {
    // Null before the layer has been added to a parent, and under a parent of another type.
    // Callers have to check the result, and the layer must be added before initGameplay() runs.
    return dynamic_cast<QelPuzzleGameplayMenu*>(getParent());
}

QelPuzzleCustomButton* QelPuzzleGameplayLayer::hintButton() const {
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    return menu != nullptr ? menu->getHintBtn() : nullptr;
}

// --- building ---------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::initGameplay() {
    // Expects the board, tray and hint members to be null, either fresh or cleared by
    // resetForGameCompleted, because the early return below leaves them as they are.
    QelPuzzleSoundManager::create()->playStageStartSFX();
    QelPuzzleGameManager& manager = game();
    // Recorded before the stage record is looked up, so a stage that turns out to have no record
    // still counts as the last one played.
    manager.setLastLevelPlayed(manager.getCurrentLevel());
    manager.setLastStagePlayed(manager.getCurrentStage());
    // A colour hinted in the previous stage must not carry over, since the tutorial later picks
    // the offered piece by this type.
    currentHintType_ = CELL_NONE;
    addLevelLabel();

    currentLevelFile_ = QelPuzzleLevelManager::create()->getCurrentStageDetails();
    // Asked through the virtual getter rather than the member, so a subclass can supply its own
    // record and the check follows it.
    if (getCurrentLevelFile() == nullptr) {
        engine::Log::format("QelPuzzleGameplayLayer: level %d stage %d has no stage record (its file is missing "
                            "or broken); nothing to play, the back button leads out",
                            manager.getCurrentLevel(), manager.getCurrentStage());
        addMissingStageMessage();
        // From here on answerLayer_, optionBGLayer_ and hintBaseLayer_ stay null for the whole
        // stage, which is why the methods below test them before use.
        return;
    }

    answerLayer_ = QelPuzzleAnswerLayer::create();
    addChild(answerLayer_, kAnswerLayerZ);
    // The board has to be laid out before the next two calls: one tests its rectangle against the
    // hint button, the other copies the size and place of its cell layer.
    answerLayer_->createLevel();
    placeHintButtonAndTray();
    addHintBaseLayer();
}

void QelPuzzleGameplayLayer::addLevelLabel() {
    QelPuzzleGameManager& manager = game();
    // Level 3, stage 12 reads as the localised word followed by " 3 - 12".
    const std::string title = QelPuzzleLocalisationManager::create()->getLocalizedString("kLEVEL") + " " +
                              NumToString(manager.getCurrentLevel()) + " - " + NumToString(manager.getCurrentStage());
    levelLabel_ = manager.getLabel(title, kLevelFont, kLevelFontSize, kLevelColour);
    levelLabel_->setPosition(manager.getScreenPosition(manager.getInfinityDisplay() ? kLevelFractionTall : kLevelFraction));
    levelLabel_->enableShadow(kLevelShadow, kLevelShadowOffset, 0);
    addChild(levelLabel_, kLevelLabelZ);
}

void QelPuzzleGameplayLayer::addMissingStageMessage() {
    QelPuzzleGameManager& manager = game();
    const std::string text = QelPuzzleLocalisationManager::create()->getLocalizedString(kMissingStageTextKey);
    engine::Label* message = manager.getLabel(text, kMissingStageFont, kMissingStageFontSize, kMissingStageColour);
    message->setPosition(manager.getScreenPosition(kMissingStageFraction));
    addChild(message, kLevelLabelZ);
    // Even in the tutorial the player needs the way out.
    if (QelPuzzleGameplayMenu* menu = gameplayMenu(); menu != nullptr && menu->getBackButton() != nullptr) {
        // The menu hides this button during the tutorial. It sets that visibility before it has
        // the layer build a stage, both on entry and between stages, so showing the button here is
        // not undone.
        menu->getBackButton()->setVisible(true);
    }
}

void QelPuzzleGameplayLayer::placeHintButtonAndTray() {
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    bool lowerPlace = false;
    if (menu != nullptr) {
        // The upper place is preferred. When the button's rectangle there would overlap the board,
        // the button goes to the lower place, and the tray is told so that it can lay itself out
        // accordingly. The rectangle comes from the menu's precomputed button size, so it can be
        // asked for before the button exists.
        lowerPlace = menu->getHintRect(true).intersectsRect(answerLayer_->getGameplayRect());
        menu->addHintBtn(!lowerPlace);
    }
    // Without a menu lowerPlace stays false, and the tray is built as for a button in the upper
    // place.
    optionBGLayer_ = QelPuzzleOptionBGLayer::create();
    addChild(optionBGLayer_, kOptionBGLayerZ);
    optionBGLayer_->addOptionLayers(lowerPlace);
}

void QelPuzzleGameplayLayer::addHintBaseLayer() {
    engine::Node* cells = answerLayer_->getBaseCellLayer();
    hintBaseLayer_ = engine::Node::create();
    hintBaseLayer_->setCascadeOpacityEnabled(true);
    // Opacity 127 of 255 shows the overlays at about half strength. It is set on this common
    // parent and reaches them through the cascading switched on above, so no overlay needs an
    // opacity of its own for this.
    hintBaseLayer_->setOpacity(kHintLayerOpacity);
    hintBaseLayer_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(hintBaseLayer_, kHintBaseLayerZ);
    if (cells != nullptr) {
        hintBaseLayer_->setContentSize(cells->getContentSize());
        // The cell layer's position is taken from the answer layer's space to world space and then
        // used as a position inside this layer. The overlays line up with the cells as long as
        // this layer itself sits unscaled at the world origin. With the same content size and a
        // middle anchor, both cover the same area.
        hintBaseLayer_->setPosition(answerLayer_->convertToWorldSpace(cells->getPosition()));
    }
}

// --- play -----------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::appearAnimationCompleted() {
    // Reached from the menu once its buttons have appeared for the first stage, and from the end
    // of the fade-in for each later one.
    QelPuzzleGameManager& manager = game();
    manager.setGameStarted(true);
    manager.setGamePaused(false);
    // A finger whose object went with the last stage must not block this one.
    manager.setButtonSingleTouch(false);
    userInteractionEnable_ = true;
    // Without a board there is nothing to show, and the dimming would cover the way back.
    if (!manager.getTutorial() || answerLayer_ == nullptr) {
        return;
    }
    // The first step shown on this screen is number 4. showNextTutorial() shows it and leaves the
    // counter at 5.
    tutorialStep_ = 4;
    tutorialUI_ = QelPuzzleTutorialOverlay::make();
    if (tutorialUI_ == nullptr) {
        return;
    }
    // The overlay has to be stored, set up and added before the first step is shown, because
    // showNextTutorial() does nothing while tutorialUI_ is null and a step measures the overlay's
    // box.
    tutorialUI_->addTransprantLayer(this);
    addChild(tutorialUI_->getOverlayNode(), QelPuzzleTutorialSteps::kPuzzleOverlayZ);
    showNextTutorial();
}

void QelPuzzleGameplayLayer::showGameOverPopup() {
    QelPuzzleGameManager& manager = game();
    if (manager.getTutorial() && tutorialUI_ != nullptr) {
        tutorialUI_->removeTutorial();
    }
    // Cleared whether or not the tutorial was running, so that later calls to showNextTutorial()
    // or resetLocalZOrder() leave the overlay alone.
    tutorialUI_ = nullptr;
    QelPuzzleSoundManager::create()->playStageCompleteSFX();
    // Play is stopped and the stage recorded before the parent is looked up, so the progress
    // counts even when there is no menu to carry the stage-complete screen.
    manager.setGameStarted(false);
    manager.handleGameCompeted();
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    if (menu == nullptr) {
        engine::Log::write("QelPuzzleGameplayLayer: stage complete outside the puzzle screen; no stage-complete screen");
        return;
    }
    // Added to the menu and not to this layer: the screen has to outlast the fade-out and the
    // removeAllChildren() with which this layer moves on to the next stage. The frames come from
    // the menu, which makes them at the first request and keeps them.
    menu->addChild(QelPuzzleGameOver::create(menu->getStageCompleteFrames()), kGameOverZ);
}

void QelPuzzleGameplayLayer::loadNextLevel() {
    // The puzzle screen uploads the progress once the fade ends: announced now, so that whoever
    // waits for the network waits for that upload too.
    runAction(engine::Sequence::create(
        engine::FadeOut::create(kFadeOutTime),
        engine::CallFunc::create([this, upload = engine::Services::announceRequest()]() mutable {
            // The menu either has this same layer rebuilt for the next stage or leaves for the
            // level menu, and then starts the upload.
            if (QelPuzzleGameplayMenu* menu = gameplayMenu()) {
                menu->loadNextLevel();
            }
            // Given back only after the menu has started its own upload. Released earlier, there
            // would be a moment with no request announced, and a waiting party could go ahead too
            // soon. The lambda is mutable because it changes its captured handle here.
            upload.reset();
        })));
}

void QelPuzzleGameplayLayer::resetForGameCompleted() {
    // The members cleared below point at the children removed here. initGameplay() may return
    // early without setting them again, so they have to be null rather than left pointing at
    // removed nodes. The hint button is the menu's child and survives.
    removeAllChildren();
    levelLabel_ = nullptr;
    tutorialUI_ = nullptr;
    hintBaseLayer_ = nullptr;
    answerLayer_ = nullptr;
    optionBGLayer_ = nullptr;
    currentLevelFile_ = nullptr;
    initGameplay();
    // The layer is still transparent from the fade-out in loadNextLevel, so the new stage is built
    // unseen and appears with this fade. Touches and the tutorial wait for the callback at its
    // end.
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInTime),
                                       engine::CallFunc::create([this] { appearAnimationCompleted(); })));
}

// --- hints --------------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::showHint() {
    // Read once at the start, because the answer depends on the hint button's z order, which the
    // tutorial step shown at the end may change.
    const bool tutorialHint = tutorialAsksForHint();
    // A hint starts when there is a board, the board reports a correct placement state and it has
    // a next colour to offer. Otherwise nothing is started and nothing is charged.
    if (answerLayer_ != nullptr && answerLayer_->getCorrectPlacement() && answerLayer_->getNextHint() != CELL_NONE) {
        currentHintType_ = answerLayer_->getNextHint();
        answerLayer_->initHint();
        // A count of 3 becomes 2, while a count of 0 stays 0. A hint the tutorial asked for leaves
        // the count untouched.
        if (!tutorialHint && game().getHintCount() > 0) {
            game().setHintCount(game().getHintCount() - 1);
        }
    }
    // The tutorial moves on even if no hint could be started, so the player is not held at a step
    // that waits for this press.
    if (tutorialHint) {
        showNextTutorial();
    }
}

bool QelPuzzleGameplayLayer::tutorialAsksForHint() const {
    QelPuzzleCustomButton* hint = hintButton();
    // The z order itself is the flag: a step raises the button to kRaisedZ and a later one lowers
    // it. The button's ordinary z order must therefore differ from kRaisedZ, or ordinary hints
    // would become free.
    return game().getTutorial() && hint != nullptr && hint->getLocalZOrder() == QelPuzzleTutorialSteps::kRaisedZ;
}

int QelPuzzleGameplayLayer::getHintCellCount(enumCellType type) const {
    return answerLayer_ != nullptr ? answerLayer_->getBoard().getHintCellCount(type) : 0;
}

// --- tutorial ---------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::showNextTutorial() {
    if (tutorialUI_ == nullptr) {
        return;
    }
    tutorialUI_->resetUI();
    // The counter moves on before the step is shown, so tutorialStep_ names the step to come. It
    // also advances past a number that has no row in the step table, in which case the overlay is
    // just reset and nothing new appears.
    const int step = tutorialStep_;
    tutorialStep_ += 1;
    if (const QelPuzzleTutorialSteps::Step* shown = QelPuzzleTutorialSteps::puzzleStep(step)) {
        showTutorialStep(*shown);
    }
}

void QelPuzzleGameplayLayer::resetTutorial() {
    // Undoes the advance made when the current step was shown: with step 4 on display the counter
    // is 5, goes back to 4, and is 5 again after the repeat.
    tutorialStep_ -= 1;
    showNextTutorial();
}

void QelPuzzleGameplayLayer::resetLocalZOrder() {
    if (answerLayer_ != nullptr) {
        answerLayer_->setLocalZOrder(kAnswerLayerZ);
    }
    if (hintBaseLayer_ != nullptr) {
        // Lower than the kHintBaseLayerZ it was built with. Within this class it stays there until
        // a tutorial step or the next stage's build sets it again.
        hintBaseLayer_->setLocalZOrder(kNoHintLayerZ);
    }
    if (tutorialUI_ != nullptr) {
        tutorialUI_->resetUI();
    }
}

bool QelPuzzleGameplayLayer::checkForXTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece) {
    if (tutorialUI_ == nullptr) {
        return false;
    }
    // Point, size and anchor together give the piece's edges: at x 300 with a width of 100 and an
    // anchor of 0.5 it spans 250 to 350. The point has to be in the same space as the visible
    // rectangle.
    const std::optional<engine::Vec2> beside = QelPuzzleTutorialLayout::boxBesidePiece(
        point, piece->getContentSize(), piece->getAnchorPoint(), tutorialUI_->getDisplaySize(), visibleRect());
    if (beside) {
        tutorialUI_->setDisplayPosition(*beside);
    }
    return beside.has_value();
}

void QelPuzzleGameplayLayer::checkForYTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece,
                                                  const engine::Size& arrowSize) {
    if (tutorialUI_ != nullptr) {
        tutorialUI_->setDisplayPosition(QelPuzzleTutorialLayout::boxBelowOrAbovePiece(
            point, piece->getContentSize(), piece->getAnchorPoint(), tutorialUI_->getDisplaySize(), arrowSize,
            visibleRect()));
    }
}

engine::Node* QelPuzzleGameplayLayer::tutorialTarget(QelPuzzleTutorialSteps::Target target) {
    // The switch has no default, so a compiler that checks enum switches can point out a newly
    // added target. Board, tray and hint layer are children of this layer, while the hint button
    // belongs to the menu, so its z order ranks it among the menu's children instead.
    switch (target) {
        case QelPuzzleTutorialSteps::Target::Board:
            return answerLayer_;
        case QelPuzzleTutorialSteps::Target::Tray:
            return optionBGLayer_;
        case QelPuzzleTutorialSteps::Target::HintLayer:
            return hintBaseLayer_;
        case QelPuzzleTutorialSteps::Target::HintButton:
            return hintButton();
    }
    return nullptr;
}

QelPuzzleTutorialSteps::Measures QelPuzzleGameplayLayer::tutorialMeasures(const QelPuzzleTutorialSteps::Step& step,
                                                                          QelPuzzleOptionLayer* hinted) {
    // Called from showTutorialStep, which is reached with both overlay and board present, so
    // neither is tested again here. Tray, cell layer and hint button may be missing, and their
    // measures then keep their defaults.
    QelPuzzleTutorialSteps::Measures m;
    m.visible = visibleRect();
    m.arrowImage = tutorialUI_->getArrowSize();
    m.box = tutorialUI_->getDisplaySize();
    m.ok = tutorialUI_->getOkButtonSize();
    m.cell = cellSize_;
    engine::Node* cells = answerLayer_->getBaseCellLayer();
    if (cells != nullptr) {
        m.boardCentre = answerLayer_->convertToWorldSpace(cells->getPosition());
        m.boardHeight = cells->getContentSize().height;
    }
    if (optionBGLayer_ != nullptr) {
        m.trayY = optionBGLayer_->getPositionY();
        m.trayHeight = optionBGLayer_->getContentSize().height;
    }
    if (QelPuzzleCustomButton* hint = hintButton()) {
        m.hintButton = hint->getPosition();
        m.hintTouchHeight = hint->getUserTouchArea().height;
        m.hintButtonDrawn = QelPuzzleTutorialOverlay::drawnRect(hint);
    }
    // Every piece is aimed at where it lies in the tray, seen in world space; the hinted one has
    // just been lifted into this layer and is measured here.
    const auto measured = [](QelPuzzleOptionLayer* piece, bool inWorld) {
        // A piece's position is relative to its parent, and the pieces may have different parents,
        // so positions are brought into world space before being compared with the visible
        // rectangle.
        engine::Vec2 position = piece->getPosition();
        if (inWorld && piece->getParent() != nullptr) {
            position = piece->getParent()->convertToWorldSpace(position);
        }
        return QelPuzzleTutorialSteps::Piece{position, piece->getContentSize(), piece->getAnchorPoint(),
                                             piece->getTutorialPos()};
    };
    // A hinted piece is the sole target of its step. Otherwise pieces are listed just for steps
    // that aim at every piece, and for other aims the list stays empty.
    if (hinted != nullptr) {
        m.pieces.push_back(measured(hinted, false));
    } else if (step.aim == QelPuzzleTutorialSteps::Aim::EveryPiece) {
        for (QelPuzzleOptionLayer* piece : answerLayer_->getOptionalLayers()) {
            m.pieces.push_back(measured(piece, true));
        }
    }
    return m;
}

// The order matters: z orders first, then the message, then the pieces, and last the measuring.
// The box's size depends on its message, and a hinted piece has to be in its new parent before its
// position is read.
void QelPuzzleGameplayLayer::showTutorialStep(const QelPuzzleTutorialSteps::Step& step) {
    using Pieces = QelPuzzleTutorialSteps::Pieces;
    if (answerLayer_ == nullptr) {
        return;
    }
    QelPuzzleOptionLayer* hinted = nullptr;
    if (step.pieces == Pieces::OfferHinted) {
        // Looked up before anything is changed: if no piece matches the hinted colour, the step is
        // dropped whole, with no half-applied z orders or message.
        hinted = answerLayer_->getOptionalLayer(currentHintType_);
        if (hinted == nullptr) {
            return;
        }
    }
    bool hintButtonMoved = false;
    for (const QelPuzzleTutorialSteps::ZOrder& order : step.zOrders) {
        if (engine::Node* node = tutorialTarget(order.target)) {
            node->setLocalZOrder(order.z);
            hintButtonMoved = hintButtonMoved || order.target == QelPuzzleTutorialSteps::Target::HintButton;
        }
    }
    // Raised, the button offers a free hint and looks it; lowered, it shows the count's look again.
    if (QelPuzzleGameplayMenu* menu = gameplayMenu(); hintButtonMoved && menu != nullptr) {
        // Has to come after the loop, because the menu decides on the button's look by asking
        // tutorialAsksForHint(), which reads the z order just set.
        menu->updateHint();
    }
    // Message 0 stands for a step without text. An ok step gets a callback that leads to the next
    // step. Without one the callback is empty and the step waits for something else, such as the
    // hint press handled in showHint().
    if (step.message != 0) {
        tutorialUI_->addTutorialContent(step.message, step.ok ? std::function<void()>([this] { showNextTutorial(); })
                                                              : std::function<void()>());
    }
    for (QelPuzzleOptionLayer* piece : answerLayer_->getOptionalLayers()) {
        if (step.pieces == Pieces::LockAll) {
            // Locking covers all pieces, while unlocking is limited to those whose parent is still
            // the tray, so a piece that has left it keeps its present state. Other modes pass
            // through this loop without effect.
            piece->setUserInteraction(false);
        } else if (step.pieces == Pieces::UnlockInTray && piece->getParent() == optionBGLayer_) {
            piece->setUserInteraction(true);
        }
    }
    if (hinted != nullptr) {
        hinted->setUserInteraction(true);
        game().changeParentTo(hinted, this, QelPuzzleTutorialSteps::kRaisedZ);
        // Taken after the change of parent, since the position now counts in this layer's space.
        // The one stored earlier belonged to the tray's space and would send the piece to the
        // wrong place.
        hinted->setOrginalPosition(hinted->getPosition());
    }

    const QelPuzzleTutorialSteps::Measures measures = tutorialMeasures(step, hinted);
    // With no centre for this step, the box stays where the overlay has it.
    if (const std::optional<engine::Vec2> centre = QelPuzzleTutorialSteps::boxCentreInSight(step, measures)) {
        tutorialUI_->setDisplayPosition(*centre);
    }
    for (const QelPuzzleTutorialLayout::Arrow& arrow : QelPuzzleTutorialSteps::arrows(step, measures)) {
        tutorialUI_->addArrow(arrow.position, arrow.rotation, arrow.bob, arrow.offset);
    }
}

engine::Rect QelPuzzleGameplayLayer::visibleRect() {
    return engine::Director::getInstance()->getVisibleRect();
}
