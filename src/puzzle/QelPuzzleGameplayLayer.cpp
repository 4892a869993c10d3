// Building a stage, starting and ending play, hint counts and the tutorial's steps.
#include "src/puzzle/QelPuzzleGameplayLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleLevelManager.h"
#include "src/puzzle/QelPuzzleNumberText.h"
#include "src/puzzle/QelPuzzleOptionBGLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzleTutorialOverlay.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

constexpr const char* kLevelFont = "Roboto-Thin.ttf";
constexpr float kLevelFontSize = 40.0f;
constexpr int kLevelColour = 0xEACD80;
const engine::Vec2 kLevelFraction(0.5f, 0.95f);
const engine::Vec2 kLevelFractionTall(0.5f, 0.935f);
const engine::Color4B kLevelShadow(0, 0, 0, 38);
const engine::Size kLevelShadowOffset(0.0f, -4.5f);
constexpr const char* kMissingStageFont = "Roboto-Light.ttf";
constexpr float kMissingStageFontSize = 30.0f;
constexpr int kMissingStageColour = 0xFFFFFF;
const engine::Vec2 kMissingStageFraction(0.5f, 0.6f);

// Tutorial layout (the arrow's bob and offset are fractions of the arrow image).
constexpr int kHintButtonZ = 5;
constexpr int kNoHintLayerZ = 2;
const engine::Vec2 kArrowBobUp(0.0f, 0.6f);
const engine::Vec2 kArrowBobDown(0.0f, -0.6f);
const engine::Vec2 kArrowBelowBoard(0.0f, -0.8f);
const engine::Vec2 kArrowBelowHint(0.0f, -0.6f);
const engine::Vec2 kArrowAbovePiece(0.0f, 1.1f);
constexpr float kArrowPointingUp = 180.0f;
constexpr float kArrowPointingDown = 0.0f;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleGameplayLayer* QelPuzzleGameplayLayer::create() {
    auto* layer = new QelPuzzleGameplayLayer();
    layer->autorelease();
    layer->initLayer();
    return layer;
}

void QelPuzzleGameplayLayer::initLayer() {
    setCascadeOpacityEnabled(true);
    cellSize_ = measureCellSize();
}

engine::Size QelPuzzleGameplayLayer::measureCellSize() {
    const float pointsPerPixel = 1.0f / engine::Director::getInstance()->getContentScaleFactor();
    const float scale = game().getGridScale() * pointsPerPixel;
    return engine::SpriteFrameCache::getInstance().getImageSize(QelPuzzleCellImage::kTileImage) * scale;
}

QelPuzzleGameplayMenu* QelPuzzleGameplayLayer::gameplayMenu() const {
    return dynamic_cast<QelPuzzleGameplayMenu*>(getParent());
}

// --- building ---------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::initGameplay() {
    QelPuzzleSoundManager::create()->playStageStartSFX();
    QelPuzzleGameManager& manager = game();
    manager.setLastLevelPlayed(manager.getCurrentLevel());
    manager.setLastStagePlayed(manager.getCurrentStage());
    hintCellCount_.clear();
    currentHintType_ = CELL_NONE;
    addLevelLabel();

    currentLevelFile_ = QelPuzzleLevelManager::create()->getCurrentStageDetails();
    if (getCurrentLevelFile() == nullptr) {
        engine::Log::format("QelPuzzleGameplayLayer: level %d stage %d has no stage record (its file is missing "
                            "or broken); nothing to play, the back button leads out",
                            manager.getCurrentLevel(), manager.getCurrentStage());
        addMissingStageMessage();
        return;
    }

    answerLayer_ = QelPuzzleAnswerLayer::create();
    addChild(answerLayer_, kAnswerLayerZ);
    answerLayer_->createLevel();
    placeHintButtonAndTray();
    addHintBaseLayer();
}

void QelPuzzleGameplayLayer::addLevelLabel() {
    QelPuzzleGameManager& manager = game();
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
        menu->getBackButton()->setVisible(true);
    }
}

void QelPuzzleGameplayLayer::placeHintButtonAndTray() {
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    bool lowerPlace = false;
    if (menu != nullptr) {
        lowerPlace = menu->getHintRect(true).intersectsRect(answerLayer_->getGameplayRect());
        menu->addHintBtn(!lowerPlace);
    }
    optionBGLayer_ = QelPuzzleOptionBGLayer::create();
    addChild(optionBGLayer_, kOptionBGLayerZ);
    optionBGLayer_->addOptionLayers(lowerPlace);
}

void QelPuzzleGameplayLayer::addHintBaseLayer() {
    engine::Node* cells = answerLayer_->getBaseCellLayer();
    hintBaseLayer_ = engine::Node::create();
    hintBaseLayer_->setCascadeOpacityEnabled(true);
    hintBaseLayer_->setOpacity(kHintLayerOpacity);
    hintBaseLayer_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(hintBaseLayer_, kHintBaseLayerZ);
    if (cells != nullptr) {
        hintBaseLayer_->setContentSize(cells->getContentSize());
        hintBaseLayer_->setPosition(answerLayer_->convertToWorldSpace(cells->getPosition()));
    }
}

// --- play -----------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::appearAnimationCompleted() {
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
    tutorialStep_ = 4;
    tutorialUI_ = QelPuzzleTutorialOverlay::make();
    if (tutorialUI_ == nullptr) {
        return;
    }
    tutorialUI_->addTransprantLayer(this);
    addChild(tutorialUI_->getOverlayNode(), kTutorialUIZ);
    showNextTutorial();
}

void QelPuzzleGameplayLayer::showGameOverPopup() {
    QelPuzzleGameManager& manager = game();
    if (manager.getTutorial() && tutorialUI_ != nullptr) {
        tutorialUI_->removeTutorial();
    }
    tutorialUI_ = nullptr;
    QelPuzzleSoundManager::create()->playStageCompleteSFX();
    manager.setGameStarted(false);
    manager.handleGameCompeted();
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    if (menu == nullptr) {
        engine::Log::write("QelPuzzleGameplayLayer: stage complete outside the puzzle screen; no stage-complete screen");
        return;
    }
    menu->addChild(QelPuzzleGameOver::create(), kGameOverZ);
}

void QelPuzzleGameplayLayer::loadNextLevel() {
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutTime), engine::CallFunc::create([this] {
                                           if (QelPuzzleGameplayMenu* menu = gameplayMenu()) {
                                               menu->loadNextLevel();
                                           }
                                       })));
}

void QelPuzzleGameplayLayer::resetForGameCompleted() {
    removeAllChildren();
    levelLabel_ = nullptr;
    tutorialUI_ = nullptr;
    hintBaseLayer_ = nullptr;
    answerLayer_ = nullptr;
    optionBGLayer_ = nullptr;
    currentLevelFile_ = nullptr;
    initGameplay();
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInTime),
                                       engine::CallFunc::create([this] { appearAnimationCompleted(); })));
}

// --- hints --------------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::showHint() {
    if (answerLayer_ != nullptr && answerLayer_->getCorrectPlacement() && answerLayer_->getNextHint() != CELL_NONE) {
        currentHintType_ = answerLayer_->getNextHint();
        hintCellCount_[currentHintType_] = 0;
        answerLayer_->initHint();
        game().setHintCount(game().getHintCount() - 1);
    }
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    if (game().getTutorial() && menu != nullptr && menu->getHintBtn() != nullptr &&
        menu->getHintBtn()->getLocalZOrder() == kRaisedZ) {
        showNextTutorial();
    }
}

void QelPuzzleGameplayLayer::setHintCellCount(enumCellType type) {
    hintCellCount_[type] += 1;
}

int QelPuzzleGameplayLayer::getHintCellCount(enumCellType type) const {
    const auto entry = hintCellCount_.find(type);
    return entry != hintCellCount_.end() ? entry->second : 0;
}

void QelPuzzleGameplayLayer::checkHintCount(enumCellType type) {
    hintCellCount_[type] -= 1;
    if (hintCellCount_[type] > 0) {
        return;
    }
    if (hintBaseLayer_ != nullptr) {
        while (hintBaseLayer_->getChildByTag(static_cast<int>(type)) != nullptr) {
            hintBaseLayer_->removeChildByTag(static_cast<int>(type));
        }
    }
    if (answerLayer_ != nullptr) {
        answerLayer_->setCorrectPlacement(true);
    }
}

void QelPuzzleGameplayLayer::playOldHintAnimation(enumCellType type) {
    if (hintBaseLayer_ != nullptr && hintBaseLayer_->getChildByTag(static_cast<int>(type)) != nullptr) {
        return;
    }
    hintCellCount_[type] = 0;
    if (answerLayer_ != nullptr) {
        answerLayer_->playHintAnimation(type);
    }
}

// --- tutorial ---------------------------------------------------------------------------------------

void QelPuzzleGameplayLayer::showNextTutorial() {
    if (tutorialUI_ == nullptr) {
        return;
    }
    tutorialUI_->resetUI();
    const int step = tutorialStep_;
    tutorialStep_ += 1;
    showTutorialStep(step);
}

void QelPuzzleGameplayLayer::resetTutorial() {
    tutorialStep_ -= 1;
    showNextTutorial();
}

void QelPuzzleGameplayLayer::resetLocalZOrder() {
    if (answerLayer_ != nullptr) {
        answerLayer_->setLocalZOrder(kAnswerLayerZ);
    }
    if (hintBaseLayer_ != nullptr) {
        hintBaseLayer_->setLocalZOrder(kNoHintLayerZ);
    }
    if (tutorialUI_ != nullptr) {
        tutorialUI_->resetUI();
    }
}

engine::Vec2 QelPuzzleGameplayLayer::tutorialAimingPoint(QelPuzzleOptionLayer* piece, bool inWorld) {
    engine::Vec2 position = piece->getPosition();
    if (inWorld && piece->getParent() != nullptr) {
        position = piece->getParent()->convertToWorldSpace(position);
    }
    const engine::Size size = piece->getContentSize();
    const engine::Vec2 aim = piece->getTutorialPos();
    return {position.x - 0.3f * size.width + 0.6f * aim.x + 0.3f * cellSize_.width,
            position.y - 0.3f * size.height + 0.6f * aim.y + 0.3f * cellSize_.height};
}

bool QelPuzzleGameplayLayer::checkForXTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece) {
    if (tutorialUI_ == nullptr) {
        return false;
    }
    QelPuzzleGameManager& manager = game();
    const float width = piece->getContentSize().width;
    const float boxWidth = tutorialUI_->getDisplaySize().width;
    float x = point.x;
    if (piece->getAnchorPoint().x == 0.0f) {
        x += 0.5f * width;
    }
    // The box goes to the side with more room.
    const float side = x > manager.getCenterScreen().x ? -1.0f : 1.0f;
    const float farEdge = x + side * 0.6f * width + side * boxWidth;
    if (farEdge <= manager.getScreenPosition(0.05f, 0.0f).x || farEdge >= manager.getScreenPosition(0.95f, 0.0f).x) {
        return false;
    }
    tutorialUI_->setDisplayPosition(engine::Vec2(farEdge - 0.5f * side * boxWidth, point.y));
    return true;
}

void QelPuzzleGameplayLayer::checkForYTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece,
                                                  const engine::Size& arrowSize) {
    if (tutorialUI_ == nullptr) {
        return;
    }
    QelPuzzleGameManager& manager = game();
    const float height = piece->getContentSize().height;
    const float boxHeight = tutorialUI_->getDisplaySize().height;
    float y = point.y;
    if (piece->getAnchorPoint().y == 0.0f) {
        y += 0.5f * height;
    }
    const float below = (y - 0.6f * height) - boxHeight;
    const float centreY = below > manager.getScreenPosition(0.0f, 0.16f).y
                              ? below + 0.5f * boxHeight
                              : y + 0.6f * height + 0.5f * boxHeight + 0.6f * arrowSize.height;
    tutorialUI_->setDisplayPosition(engine::Vec2(manager.getCenterScreen().x, centreY));
}

void QelPuzzleGameplayLayer::showHintButtonStep(int contentIndex) {
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    QelPuzzleCustomButton* hint = menu != nullptr ? menu->getHintBtn() : nullptr;
    tutorialUI_->addTutorialContent(contentIndex, nullptr);
    if (hint == nullptr) {
        return;
    }
    hint->setLocalZOrder(kRaisedZ);
    const engine::Vec2 at = hint->getPosition();
    const float touchHeight = hint->getUserTouchArea().height;
    const float arrowHeight = tutorialUI_->getArrowSize().height;
    tutorialUI_->setDisplayPosition(engine::Vec2(
        game().getCenterScreen().x,
        at.y - (arrowHeight + touchHeight) - 0.5f * tutorialUI_->getDisplaySize().height));
    tutorialUI_->addArrow(engine::Vec2(at.x, at.y - 0.6f * touchHeight), kArrowPointingUp, kArrowBobUp,
                          kArrowBelowHint);
}

void QelPuzzleGameplayLayer::showHintedPieceStep(int contentIndex) {
    QelPuzzleOptionLayer* piece = answerLayer_ != nullptr ? answerLayer_->getOptionalLayer(currentHintType_) : nullptr;
    if (piece == nullptr) {
        return;
    }
    QelPuzzleGameplayMenu* menu = gameplayMenu();
    if (menu != nullptr && menu->getHintBtn() != nullptr) {
        menu->getHintBtn()->setLocalZOrder(kHintButtonZ);
    }
    answerLayer_->setLocalZOrder(kRaisedZ);
    hintBaseLayer_->setLocalZOrder(kRaisedHintLayerZ);
    tutorialUI_->addTutorialContent(contentIndex, nullptr);
    piece->setUserInteraction(true);
    game().changeParentTo(piece, this, kRaisedZ);
    piece->setOrginalPosition(piece->getPosition());
    if (!checkForXTutorialPos(piece->getPosition(), piece)) {
        checkForYTutorialPos(piece->getPosition(), piece, tutorialUI_->getArrowSize());
    }
    tutorialUI_->addArrow(tutorialAimingPoint(piece, false), kArrowPointingDown, kArrowBobDown, kArrowAbovePiece);
}

void QelPuzzleGameplayLayer::showTutorialStep(int step) {
    QelPuzzleGameManager& manager = game();
    const auto next = [this] { showNextTutorial(); };
    const float arrowHeight = tutorialUI_->getArrowSize().height;
    switch (step) {
        case 4: {
            if (answerLayer_ == nullptr) {
                return;
            }
            answerLayer_->setLocalZOrder(kRaisedZ);
            tutorialUI_->addTutorialContent(4, next);
            engine::Node* cells = answerLayer_->getBaseCellLayer();
            const engine::Vec2 centre = answerLayer_->convertToWorldSpace(cells->getPosition());
            const float height = cells->getContentSize().height;
            tutorialUI_->setDisplayPosition(engine::Vec2(
                manager.getCenterScreen().x,
                (centre.y - 0.6f * height) - arrowHeight - 0.6f * tutorialUI_->getDisplaySize().height));
            tutorialUI_->addArrow(engine::Vec2(centre.x, centre.y - 0.55f * height), kArrowPointingUp, kArrowBobUp,
                                  kArrowBelowBoard);
            return;
        }
        case 5: {
            if (answerLayer_ == nullptr || optionBGLayer_ == nullptr) {
                return;
            }
            answerLayer_->setLocalZOrder(kAnswerLayerZ);
            optionBGLayer_->setLocalZOrder(kRaisedZ);
            tutorialUI_->addTutorialContent(5, next);
            tutorialUI_->setDisplayPosition(engine::Vec2(
                manager.getCenterScreen().x, optionBGLayer_->getPositionY() + optionBGLayer_->getContentSize().height +
                                                 arrowHeight + 0.6f * tutorialUI_->getDisplaySize().height));
            for (QelPuzzleOptionLayer* piece : answerLayer_->getOptionalLayers()) {
                tutorialUI_->addArrow(tutorialAimingPoint(piece, true), kArrowPointingDown, kArrowBobDown,
                                      kArrowAbovePiece);
                piece->setUserInteraction(false);
            }
            return;
        }
        case 6:
        case 8:
            if (step == 6 && optionBGLayer_ != nullptr) {
                optionBGLayer_->setLocalZOrder(kOptionBGLayerZ);
            }
            if (step == 8 && answerLayer_ != nullptr) {
                answerLayer_->setLocalZOrder(kAnswerLayerZ);
                hintBaseLayer_->setLocalZOrder(kHintBaseLayerZ);
            }
            showHintButtonStep(step);
            return;
        case 7:
        case 9:
            showHintedPieceStep(step);
            return;
        case 10:
            tutorialUI_->addTutorialContent(10, next);
            tutorialUI_->setDisplayPosition(manager.getCenterScreen());
            return;
        case 11:
            if (answerLayer_ == nullptr) {
                return;
            }
            for (QelPuzzleOptionLayer* piece : answerLayer_->getOptionalLayers()) {
                if (piece->getParent() == optionBGLayer_) {
                    piece->setUserInteraction(true);
                }
            }
            return;
        default:
            // Steps past the last one show nothing.
            return;
    }
}
