// The stage-complete screen's layout, its timed appearance and the next button.
#include "src/puzzle/QelPuzzleGameOver.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"

namespace {

// Draw order from back to front: the transparent touch layer at -2, the shade at -1, the next
// button at 0, then the title and the stage holder at 5. The tutorial overlay at 302 has to stay
// the highest, because it is added to this same node.
constexpr int kBackgroundZ = -2;
constexpr int kGradientZ = -1;
constexpr int kContentZ = 5;
constexpr int kTutorialZ = 302;
const engine::Color4B kGradientStart(0, 0, 0, 255);
const engine::Color4B kGradientEnd(0, 0, 0, 178);
const engine::Vec2 kGradientVector(0.0f, 1.5f);
// The screen grows from scale 1 to 1.1 in 0.2 s and settles back to 1 in 0.1 s, so the stage
// holder starts to fade in after 0.3 s.
constexpr float kPopScale = 1.1f;
constexpr float kPopTime = 0.2f;
constexpr float kSettleTime = 0.1f;
constexpr float kHolderFadeTime = 0.1f;
constexpr float kButtonFadeTime = 0.1f;
constexpr float kLeaveFadeTime = 0.3f;

constexpr const char* kTitleFont = "Roboto-Thin.ttf";
constexpr float kTitleSize = 50.0f;
constexpr int kTitleColour = 0xEACD80;
const engine::Vec2 kTitleFraction(0.5f, 0.75f);
constexpr float kHolderFrameFactor = 1.5f;
const engine::Vec2 kHolderFraction(0.5f, 0.55f);
constexpr const char* kStageFont = "Roboto-Light.ttf";
constexpr float kStageSize = 60.0f;
// Fractions of the holder's own size, unlike kTitleFraction, kHolderFraction and kNextFraction,
// which are fractions of the screen.
const engine::Vec2 kStageFactors(0.5f, 0.57f);
constexpr const char* kNextImage = "Popup/Popup_Green_Button.png";
const engine::Vec2 kNextFraction(0.5f, 0.38f);
constexpr const char* kNextFont = "Roboto-Light.ttf";
constexpr int kNextSize = 35;
constexpr int kNextColour = 0xFFFFFF;
const engine::Vec2 kNextImageScale(0.45f, 0.75f);
const engine::Vec2 kNextTouchFactors(0.5f, 0.8f);
constexpr int kNextLabel = 1;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzleLocalisationManager& texts() {
    return *QelPuzzleLocalisationManager::create();
}

}  // namespace

// Numbering starts at 1, in step with the "1.png" still that addUI shows before the animation
// runs.
engine::Animation* QelPuzzleGameOver::makeFrames() {
    return game().getSpriteAnimation(kFramePrefix, 1, kFrameCount, kFrameDelay)->getAnimation();
}

// Builds the whole screen and starts its timed chain: pop-in, handleAppearAnimationCompleted, then
// handleLevelCompleteAnimation, which finally enables the next button. The result is autoreleased,
// so the caller has to add it to a parent; nextBtnAction expects that parent to be the gameplay
// menu.
QelPuzzleGameOver* QelPuzzleGameOver::create(engine::Animation* frames) {
    auto* screen = new QelPuzzleGameOver();
    screen->autorelease();
    screen->frames_ = engine::Animate::create(frames);
    screen->setCascadeOpacityEnabled(true);
    QelPuzzleGameManager& manager = game();
    const engine::Size visible = manager.getVisibleSize();

    // The pop-in pivots on the middle of the screen; the layer keeps its corner at the origin.
    const engine::Size window = manager.getWindowSize();
    const engine::Vec2 centre = manager.getCenterScreen();
    screen->setContentSize(window);
    // An anchor is a fraction of the content size, so the content size must be the window size for
    // this division to hold. With a window of 640 x 1136 and a centre of (320, 568) the anchor is
    // (0.5, 0.5).
    screen->setAnchorPoint(engine::Vec2(centre.x / window.width, centre.y / window.height));

    screen->backgroundLayer_ = QelPuzzleLayerColor::create(engine::Color4B::BLACK, TOUCH_POPUP_OBJECT);
    screen->addChild(screen->backgroundLayer_, kBackgroundZ);
    screen->backgroundLayer_->setPosition(manager.getScreenPosition(0.5f));
    screen->backgroundLayer_->setContentSize(visible);
    screen->backgroundLayer_->setUserTouchArea(visible);
    // This layer draws nothing itself, as the gradient does the darkening; what it contributes is
    // a touch area as large as the visible screen.
    screen->backgroundLayer_->setOpacity(0);

    engine::LayerGradient* shade = engine::LayerGradient::create(kGradientStart, kGradientEnd, kGradientVector);
    screen->addChild(shade, kGradientZ);
    shade->setPosition(manager.getScreenPosition(0.0f));
    shade->setContentSize(visible);

    // Must come before the pop-in is started, since the callbacks at its end use the holder and
    // the button made here.
    screen->addUI();
    screen->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopTime, kPopScale), engine::ScaleTo::create(kSettleTime, 1.0f),
        engine::CallFunc::create([screen] { screen->handleAppearAnimationCompleted(); })));
    return screen;
}

// Only the title shows from the start. The holder is hidden and the button is transparent and
// disabled until the later steps of the chain bring them in.
void QelPuzzleGameOver::addUI() {
    QelPuzzleGameManager& manager = game();
    const std::string titleText = texts().getLocalizedString("kGame_Over_Title");
    engine::Label* title = manager.getLabel(titleText, kTitleFont, kTitleSize, kTitleColour);
    title->setPosition(manager.getScreenPosition(kTitleFraction));
    // size() counts bytes, not letters: in UTF-8 an accented letter takes two or more, so such a
    // title reaches the limit with fewer letters. A title of exactly kLongTitleBytes keeps its
    // full size.
    if (titleText.size() > kLongTitleBytes) {
        title->setScale(kLongTitleScale);
    }
    addChild(title, kContentZ);

    // Made before the holder, whose size derives from it: a 200 x 100 image gives a 300 x 150
    // holder, with the image centred at (150, 75) and the stage number at (150, 85.5).
    stageCompleteSprite_ = engine::Sprite::create(std::string(kFramePrefix) + "1.png");
    animationHolder_ = engine::Node::create();
    // Without the cascade the holder's fade-in would not reach the image and the number inside it.
    animationHolder_->setCascadeOpacityEnabled(true);
    animationHolder_->setContentSize(stageCompleteSprite_->getContentSize() * kHolderFrameFactor);
    animationHolder_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    animationHolder_->setPosition(manager.getScreenPosition(kHolderFraction));
    animationHolder_->setVisible(false);
    addChild(animationHolder_, kContentZ);
    const engine::Size holder = animationHolder_->getContentSize();
    stageCompleteSprite_->setPosition(holder.width * 0.5f, holder.height * 0.5f);
    animationHolder_->addChild(stageCompleteSprite_);
    engine::Label* stage = manager.getLabel(NumToString(manager.getCurrentStage()), kStageFont, kStageSize, 0);
    stage->setPosition(holder.width * kStageFactors.x, holder.height * kStageFactors.y);
    animationHolder_->addChild(stage);

    nextButton_ = QelPuzzleCustomButton::buttonWithImage(
        kNextImage, "", manager.getScreenPosition(kNextFraction),
        [this](QelPuzzleCustomButton* button) { return nextBtnAction(button); }, TOUCH_POPUP_OBJECT);
    // The four lists run in parallel, one entry per label. The label and the image scale must both
    // be set before fitLabelToImage, which fits the one to the other.
    nextButton_->addLabel({texts().getLocalizedString("kNext")}, {kNextFont}, {kNextSize}, {kNextColour});
    nextButton_->setParentImageScale(kNextImageScale);
    nextButton_->setButtonTouchArea(kNextTouchFactors);
    // The image is drawn narrowed: a long word shrinks to keep on it.
    nextButton_->fitLabelToImage(kNextLabel);
    addChild(nextButton_, 0);
    // Stays off until the fade-in has ended, so the stage cannot be left while the animation still
    // plays.
    nextButton_->setUserInteractionEnable(false);
    nextButton_->setOpacity(0);
}

// Visibility is switched on together with opacity 0, so the holder fades in from nothing instead
// of flashing up.
void QelPuzzleGameOver::handleAppearAnimationCompleted() {
    animationHolder_->setVisible(true);
    animationHolder_->setOpacity(0);
    // The frames run as a separate action on the sprite, and the callback starting them returns at
    // once. The sequence therefore has to wait out their length itself: 20 frames of 0.05 s would
    // need a delay of 1 s.
    const float framesTime = kFrameDelay * static_cast<float>(kFrameCount);
    animationHolder_->runAction(engine::Sequence::create(
        engine::FadeIn::create(kHolderFadeTime),
        engine::CallFunc::create([this] { stageCompleteSprite_->runAction(frames_.get()); }),
        engine::DelayTime::create(framesTime),
        engine::CallFunc::create([this] { handleLevelCompleteAnimation(); })));
}

// The tutorial check comes after the fade, when the button its message talks about is fully
// visible and enabled.
void QelPuzzleGameOver::handleLevelCompleteAnimation() {
    nextButton_->runAction(engine::Sequence::create(engine::FadeIn::create(kButtonFadeTime), engine::CallFunc::create([this] {
                                                        nextButton_->setUserInteractionEnable(true);
                                                        if (game().getTutorial()) {
                                                            showTutorial();
                                                        }
                                                    })));
}

bool QelPuzzleGameOver::nextBtnAction(QelPuzzleCustomButton* /*button*/) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    auto* menu = dynamic_cast<QelPuzzleGameplayMenu*>(getParent());
    // Null when the parent is of another class; the screen then still fades out and removes
    // itself, but no level is loaded.
    if (menu != nullptr) {
        menu->keepStageImages();
    }
    // The next level is loaded first, so the 0.3 s fade uncovers the new stage. Removal comes last
    // because it ends this node.
    runAction(engine::Sequence::create(engine::CallFunc::create([menu] {
                                           if (menu != nullptr && menu->getGameplayLayer() != nullptr) {
                                               menu->getGameplayLayer()->loadNextLevel();
                                           }
                                       }),
                                       engine::FadeOut::create(kLeaveFadeTime), engine::RemoveSelf::create(true)));
    return true;
}

void QelPuzzleGameOver::showTutorial() {
    tutorialUI_ = QelPuzzleTutorialOverlay::make();
    if (tutorialUI_ != nullptr) {
        tutorialUI_->addTransprantLayer(this);
        addChild(tutorialUI_->getOverlayNode(), kTutorialZ);
        // The content goes in before setDisplayPosition, whose placement works from the size of
        // the box, its arrow and its OK button.
        tutorialUI_->addTutorialContent(kTutorialMessage, [this] { removeTutorial(); });
        // At the screen's centre unless that covers the NEXT button the message talks about.
        tutorialUI_->setDisplayPosition(QelPuzzleTutorialLayout::boxInSight(
            game().getCenterScreen(), tutorialUI_->getDisplaySize(), {}, tutorialUI_->getArrowSize(),
            engine::Director::getInstance()->getVisibleRect(), {QelPuzzleTutorialOverlay::drawnRect(nextButton_)},
            tutorialUI_->getOkButtonSize()));
    }
    // Reported as soon as the message is put up, not when it is dismissed, and also when no
    // overlay could be made.
    game().handleTutorialCompleted();
}

// Runs as the message's callback. The tag lookup makes it do nothing once the overlay is no longer
// a child of this screen.
void QelPuzzleGameOver::removeTutorial() {
    if (tutorialUI_ != nullptr && getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag) != nullptr) {
        tutorialUI_->resetUI();
    }
}
