// The puzzle screen's entry and exit, its buttons, the hint button, and what follows a solved stage.
#include "src/puzzle/QelPuzzleGameplayMenu.h"

#include <algorithm>
#include <optional>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleMISCManager.h"
#include "src/progress/QelPuzzleProgressUploader.h"
#include "src/puzzle/QelPuzzleDropGhost.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzlePieceShadow.h"
#include "src/puzzle/QelPuzzleSettleFlash.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

constexpr const char* kSlideMenuImage = "LevelMenu/Menu.png";
constexpr const char* kBackImage = "LevelMenu/X_button.png";
constexpr const char* kHintImage = "Gameplay/HINT.png";
constexpr const char* kHintNumberImage = "Gameplay/Hint_number_BG.png";
const engine::Vec2 kSlideMenuFraction(0.88f, 0.94f);
const engine::Vec2 kBackFraction(0.12f, 0.94f);
const engine::Vec2 kSlideMenuTouchFactors(1.4f, 1.4f);
const engine::Vec2 kBackTouchFactors(1.2f, 1.2f);
// An x fraction of 1.0 is the right edge. hintCentre() then moves in from there, so these are
// reference points and not the button's centre.
const engine::Vec2 kUpperHintFraction(1.0f, 0.9f);
const engine::Vec2 kLowerHintFraction(1.0f, 0.12f);
// The hint button's centre sits this many button sizes in from its screen point.
constexpr float kHintInset = 0.6f;
const engine::Vec2 kHintImageFactors(0.5f, 0.27f);
const engine::Vec2 kHintNumberImageFactors(0.3f, 0.75f);
const engine::Vec2 kHintNumberFactors(0.3f, 0.765f);
constexpr const char* kHintNumberFont = "Roboto-Bold.ttf";
constexpr int kHintNumberSize = 14;
constexpr int kHintNumberColour = 0xFFFFFF;
// Labels are numbered in the order in which addHintBtn() adds them: the count first, the word
// second. Changing that order means changing these indices too. The badge image has its own
// numbering.
constexpr int kHintNumberLabel = 1;
constexpr int kHintNumberImageSet = 1;
// The word on the image's ribbon, in the player's language, shrunk to the ribbon's band when it is
// longer.
constexpr const char* kHintWordKey = "kHint";
const engine::Vec2 kHintWordFactors(0.5f, 0.2f);
constexpr const char* kHintWordFont = "Roboto-Bold.ttf";
constexpr int kHintWordSize = 17;
constexpr int kHintWordColour = 0xFFF0C4;
const engine::Color4B kHintWordShadow(0, 0, 0, 110);
const engine::Size kHintWordShadowOffset(0.0f, -1.0f);
constexpr int kHintWordLabel = 2;
constexpr const char* kHintUsedEvent = "Hint Used";
constexpr int kHintUsedKind = 1;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzleScene& scene() {
    return *QelPuzzleScene::create();
}

QelPuzzleSoundManager& sound() {
    return *QelPuzzleSoundManager::create();
}

engine::Size imageSize(const char* name) {
    // Converts pixels to points: an image 200 pixels wide at a content scale factor of 2 measures
    // 100.
    return engine::SpriteFrameCache::getInstance().getImageSize(name) /
           engine::Director::getInstance()->getContentScaleFactor();
}

}  // namespace

QelPuzzleGameplayMenu::QelPuzzleGameplayMenu() = default;

QelPuzzleGameplayMenu* QelPuzzleGameplayMenu::create() {
    auto* menu = new QelPuzzleGameplayMenu();
    menu->autorelease();
    menu->initMenu();
    return menu;
}

void QelPuzzleGameplayMenu::initMenu() {
    setSceneType(SCENE_GAMEPLAY);
    initBaseClass();
    // The screen starts at this opacity and is faded up to 255 by playAppearTransitionAnimation().
    setOpacity(kStartOpacity);
    // Worked out before any button exists, because the gameplay layer asks getHintRect() where the
    // button would lie before it decides on a place for it.
    hintButtonSize_ = imageSize(kHintImage) * kHintButtonScale;
}

QelPuzzleGameplayLayer* QelPuzzleGameplayMenu::makeGameplayLayer() {
    return QelPuzzleGameplayLayer::create();
}

// --- screen protocol ----------------------------------------------------------------------------------

void QelPuzzleGameplayMenu::onExit() {
    // Taken off the stage without leaving first (the scene torn down): no longer told anything.
    game().dropHintCountView(this);
    // After an ordinary exit the images were already let go when the disappear transition began.
    // Releasing them again finds empty members and changes nothing.
    releaseKeptImages();
    QelPuzzleBaseMenu::onExit();
}

void QelPuzzleGameplayMenu::addUI() {
    QelPuzzleGameManager& manager = game();
    // The drag feedback's nodes come and go with every drag; their images stay.
    for (const char* image : {QelPuzzlePieceShadow::kImage, QelPuzzleDropGhost::kImage, QelPuzzleSettleFlash::kImage}) {
        // An image that cannot be found is skipped. Holding the texture of the others keeps it
        // loaded between drags, when no node uses it.
        if (const std::optional<engine::SpriteFrame> frame = engine::SpriteFrameCache::getInstance().getImageFrame(image)) {
            keptImages_.push_back(frame->texture);
        }
    }
    slideMenuButton_ = QelPuzzleCustomButton::buttonWithImage(
        kSlideMenuImage, "", manager.getScreenPosition(kSlideMenuFraction),
        [this](QelPuzzleCustomButton* button) { return slideMenuBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    addChild(slideMenuButton_, kButtonZ);
    slideMenuButton_->setButtonTouchArea(kSlideMenuTouchFactors);

    backButton_ = QelPuzzleCustomButton::buttonWithImage(
        kBackImage, "", manager.getScreenPosition(kBackFraction),
        [this](QelPuzzleCustomButton* button) { return backBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    addChild(backButton_, kButtonZ);
    backButton_->setButtonTouchArea(kBackTouchFactors);
    // A tutorial player gets no back button, unless the stage has no record, in which case the
    // layer shows it again during initGameplay() below.
    backButton_->setVisible(!manager.getTutorial());

    gameplayLayer_ = makeGameplayLayer();
    // The layer has to be a child of this menu before initGameplay() runs: it finds the menu
    // through its parent and calls back for the hint button and the back button, which is why the
    // latter is made first.
    addChild(gameplayLayer_, kGameplayLayerZ);
    gameplayLayer_->initGameplay();
}

void QelPuzzleGameplayMenu::playAppearTransitionAnimation() {
    scene().changeScene();
    // The screen on display from here on: the hint count it shows follows every change.
    game().setHintCountView(this);
    QelPuzzleBaseMenu::playAppearTransitionAnimation();
    // The buttons' own appearance starts after the fade, and uiAppearAnimationCompleted() starts
    // play after that, so the stage cannot be played while the screen is still coming up.
    runAction(engine::Sequence::create(engine::FadeTo::create(kAppearFadeTime, 255),
                                       engine::CallFunc::create([this] { playUIAppearAnimation(kAppearDelay); })));
}

void QelPuzzleGameplayMenu::uiAppearAnimationCompleted() {
    game().setButtonSingleTouch(false);
    // Play starts before the back key is observed, so a key press during the appearance does not
    // reach backButtonCallback() through this observer.
    gameplayLayer_->appearAnimationCompleted();
    addBackButtonObserver();
}

void QelPuzzleGameplayMenu::playDisappearTransitionAnimation() {
    // Dropped at the start of the fade, so that a change of the count while the screen is leaving
    // is no longer passed to it. onExit() repeats this for a screen that is removed without the
    // transition.
    game().dropHintCountView(this);
    releaseKeptImages();
    QelPuzzleBaseMenu::playDisappearTransitionAnimation();
    runAction(engine::Sequence::create(engine::FadeTo::create(kDisappearFadeTime, 0), engine::CallFunc::create([this] {
                                           playUIDisappearAnimation(kDisappearDelay);
                                       })));
}

void QelPuzzleGameplayMenu::uiDisappearAnimationCompleted() {
    // The next screen is added once this one has finished both its fade and its buttons'
    // disappearance.
    scene().addNextScene(engine::Vec2::ZERO);
}

// --- side menu ----------------------------------------------------------------------------------------

bool QelPuzzleGameplayMenu::slideMenuBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    // One button both opens and closes the menu. It becomes usable again in the two completion
    // handlers below, once the movement has ended.
    if (scene().isSlideMenuVisible()) {
        scene().playSlidemenuDisppearAnimation(kSlideMenuCloseTime);
    } else {
        scene().playSlidemenuAppearAnimation(kSlideMenuOpenTime);
        // With no side menu in the game nothing opens, so nothing would switch the button on again.
        if (!scene().isSlideMenuVisible()) {
            button->setUserInteractionEnable(true);
        }
    }
    return true;
}

void QelPuzzleGameplayMenu::playSlidemenuAppearAnimation(float duration, float distance) {
    // Board and hint button stay off for as long as the side menu is out. They come back in
    // handleSlidemenuDisppearCompleted(), not when the opening ends.
    gameplayLayer_->setUserInteractionEnable(false);
    if (hintBtn_ != nullptr) {
        // There is no hint button when the stage on entry had no record, since the layer then
        // never asked for one.
        hintBtn_->setUserInteractionEnable(false);
    }
    QelPuzzleBaseMenu::playSlidemenuAppearAnimation(duration, distance);
}

void QelPuzzleGameplayMenu::handleSlidemenuAppearCompleted() {
    // Just the side menu's own button is switched on here, so that it can close the menu again.
    // The play area behind remains off.
    slideMenuButton_->setUserInteractionEnable(true);
    game().setButtonSingleTouch(false);
}

void QelPuzzleGameplayMenu::handleSlidemenuDisppearCompleted() {
    // Undoes what playSlidemenuAppearAnimation() switched off, and frees the side menu's button
    // after its closing press.
    gameplayLayer_->setUserInteractionEnable(true);
    if (hintBtn_ != nullptr) {
        hintBtn_->setUserInteractionEnable(true);
    }
    slideMenuButton_->setUserInteractionEnable(true);
    game().setButtonSingleTouch(false);
}

// --- leaving ------------------------------------------------------------------------------------------

void QelPuzzleGameplayMenu::showGameExitPopup() {
    QelPuzzlePopupManager::create()->showPopup(POPUP_GAME_EXIT);
}

bool QelPuzzleGameplayMenu::backBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    // Play is marked as stopped before the exit popup goes up.
    game().setGameStarted(false);
    showGameExitPopup();
    // The button is switched back on at once, so it works again if the player closes the popup and
    // stays.
    button->setUserInteractionEnable(true);
    return true;
}

void QelPuzzleGameplayMenu::backButtonCallback(engine::Ref* /*object*/) {
    // The back key does nothing while the game is paused, so it does not put up the exit popup
    // then.
    if (game().getGamePaused()) {
        return;
    }
    // The single-touch mark is cleared first, so that a finger resting on some object does not
    // keep the popup's buttons from responding.
    game().setButtonSingleTouch(false);
    showGameExitPopup();
}

void QelPuzzleGameplayMenu::loadNextLevel() {
    QelPuzzleGameManager& manager = game();
    // The layer rebuilds itself from the manager's current stage and nothing else here changes
    // that, so a true answer has to mean that the manager already stands on the next stage. It
    // must be asked once per solved stage.
    if (manager.checkForNextStage()) {
        // Set before the rebuild: if the new stage has no record, the layer shows the button
        // regardless of the tutorial, and setting it afterwards would hide it again.
        backButton_->setVisible(!manager.getTutorial());
        gameplayLayer_->resetForGameCompleted();
    } else {
        scene().loadNextScene(SCENE_LEVEL_MENU);
    }
    // Runs after both outcomes, so the last stage's result is uploaded as well. The gameplay layer
    // holds its announced request until this method returns.
    if (auto* uploader = QelPuzzleNodeSearch::findChild<QelPuzzleProgressUploader>(&scene())) {
        uploader->writeCurrentProgressToServer();
    } else {
        // A static flag, so the message is logged once per run of the program and not after every
        // stage.
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::write("QelPuzzleGameplayMenu: no cloud save in the scene; progress stays on the device");
        }
    }
}

// --- images kept for the stay -------------------------------------------------------------------------

engine::Animation* QelPuzzleGameplayMenu::getStageCompleteFrames() {
    // Made at the first request and reused for later stages. The menu keeps its reference, and the
    // returned pointer holds until releaseKeptImages() unless the receiver takes a reference of
    // its own.
    if (stageCompleteFrames_ == nullptr) {
        stageCompleteFrames_ = QelPuzzleGameOver::makeFrames();
    }
    return stageCompleteFrames_.get();
}

void QelPuzzleGameplayMenu::keepStageImages() {
    // Starts at the menu itself, so the buttons' images are gathered along with the board's and
    // the tray's.
    collectImages(this);
}

void QelPuzzleGameplayMenu::collectImages(engine::Node* node) {
    // Nodes that are not sprites, and sprites without an image, add nothing but are still searched
    // for children. A texture is kept once: twelve tiles drawn from the same texture make one
    // entry.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite != nullptr && sprite->hasImage() &&
        std::find(keptImages_.begin(), keptImages_.end(), sprite->getTexture()) == keptImages_.end()) {
        keptImages_.push_back(sprite->getTexture());
    }
    // Goes down through the whole tree, since sprites can sit at any depth, also below other
    // sprites.
    for (engine::Node* child : node->getChildren()) {
        collectImages(child);
    }
}

void QelPuzzleGameplayMenu::releaseKeptImages() {
    // Gives up the menu's references alone. The frames are set to null so that a later
    // getStageCompleteFrames() would make them anew instead of returning a released animation.
    stageCompleteFrames_ = nullptr;
    keptImages_.clear();
}

// --- hint button ----------------------------------------------------------------------------------------

engine::Vec2 QelPuzzleGameplayMenu::hintCentre(bool upper) {
    const engine::Vec2 point = game().getScreenPosition(upper ? kUpperHintFraction : kLowerHintFraction);
    // The inset is measured to the centre, and half a button reaches back towards the edge, so 0.1
    // of a button remains as margin. For a button 100 by 80 at the point (640, 864), dx is 60 and
    // dy is 48: the upper centre is (580, 816) and the right edge lies at 630.
    const float dx = kHintInset * hintButtonSize_.width;
    const float dy = kHintInset * hintButtonSize_.height;
    // The upper place moves down from its point and the lower one moves up, so both move towards
    // the middle of the screen.
    return upper ? engine::Vec2(point.x - dx, point.y - dy) : engine::Vec2(point.x - dx, point.y + dy);
}

void QelPuzzleGameplayMenu::addHintBtn(bool upper) {
    const engine::Vec2 centre = hintCentre(upper);
    // One button serves the whole stay. For later stages it is merely moved, keeping its labels,
    // its image and the look it last had.
    if (hintBtn_ != nullptr) {
        hintBtn_->setPosition(centre);
        return;
    }
    hintBtn_ = QelPuzzleCustomButton::buttonWithImage(
        kHintImage, "", centre, [this](QelPuzzleCustomButton* button) { return hintBtnAction(button); },
        TOUCH_SCREEN_OBJECT);
    addChild(hintBtn_, kButtonZ);
    // Lets the tint set in showHintCount() reach the badge and the labels as well as the button's
    // own image.
    hintBtn_->setCascadeColorEnabled(true);
    // The size comes from hintButtonSize_, the same value getHintRect() uses, so the rectangle the
    // layer tested against the board matches the button that is built.
    hintBtn_->setContentSize(hintButtonSize_);
    hintBtn_->setButtonTouchArea(hintButtonSize_);
    hintBtn_->setParentPosition(kHintImageFactors);
    hintBtn_->addChildImage(kHintNumberImage, "");
    hintBtn_->setChildPosition(kHintNumberImageFactors, kHintNumberImageSet);
    hintBtn_->addLabel({NumToString(game().getHintCount())}, {kHintNumberFont}, {kHintNumberSize},
                       {kHintNumberColour});
    hintBtn_->setLabelPosition(kHintNumberFactors, kHintNumberLabel);
    hintBtn_->addLabel({QelPuzzleLocalisationManager::create()->getLocalizedString(kHintWordKey)}, {kHintWordFont},
                       {kHintWordSize}, {kHintWordColour});
    hintBtn_->setLabelPosition(kHintWordFactors, kHintWordLabel);
    // Fitted after the text is in and placed, because the width depends on the player's language.
    hintBtn_->fitLabelToImage(kHintWordLabel);
    if (engine::Label* word = hintBtn_->getChildLabel(kHintWordLabel)) {
        word->enableShadow(kHintWordShadow, kHintWordShadowOffset, 0);
    }
    // Called last, since it updates the count label and the badge that have just been added.
    showHintCount();
}

bool QelPuzzleGameplayMenu::hintBtnAction(QelPuzzleCustomButton* button) {
    // At a count of 0 outside such a tutorial step the press has no effect beyond switching the
    // button on again below.
    if (game().getHintCount() > 0 || gameplayLayer_->tutorialAsksForHint()) {
        sound().playHintSFX();
        // Takes care of the cost itself. A changed count comes back to this screen through the
        // hint count view set when the screen appeared.
        gameplayLayer_->showHint();
        QelPuzzleMISCManager::create()->trackEvent(kHintUsedEvent, "", kHintUsedKind);
    }
    button->setUserInteractionEnable(true);
    return true;
}

engine::Rect QelPuzzleGameplayMenu::getHintRect(bool upper) {
    const engine::Vec2 centre = hintCentre(upper);
    // The centre turned into a lower-left corner plus size: centre (580, 816) with a size of 100
    // by 80 gives the corner (530, 776). This is where the button would lie in that place, whether
    // or not it is there now.
    return {centre.x - 0.5f * hintButtonSize_.width, centre.y - 0.5f * hintButtonSize_.height, hintButtonSize_.width,
            hintButtonSize_.height};
}

engine::Rect QelPuzzleGameplayMenu::getCurrentHintRect() {
    if (hintBtn_ == nullptr) {
        return engine::Rect::ZERO;
    }
    // Uses the button's actual position, so it follows whichever place the current stage chose,
    // unlike getHintRect(), which answers for a place given by the caller.
    const engine::Vec2 centre = hintBtn_->getPosition();
    return {centre.x - 0.5f * hintButtonSize_.width, centre.y - 0.5f * hintButtonSize_.height, hintButtonSize_.width,
            hintButtonSize_.height};
}

void QelPuzzleGameplayMenu::updateHint() {
    // May be called before a stage has asked for the button, in which case there is nothing to
    // refresh. addHintBtn() shows the current count when it makes one.
    if (hintBtn_ != nullptr) {
        showHintCount();
    }
}

void QelPuzzleGameplayMenu::showHintCount() {
    const int count = game().getHintCount();
    hintBtn_->updateLabelString(kHintNumberLabel, NumToString(count));
    // A long count (a restored progress may bring one) shrinks to keep inside the badge's ring.
    hintBtn_->setLabelScale(kHintNumberLabel, 1.0f);
    // The scale was put back to 1 above so that the fit starts from full size. Without that, a
    // count dropping from four digits to one would stay as small as the longer number had to be.
    hintBtn_->fitLabelToImage(kHintNumberLabel, kHintNumberImageSet);
    // A tutorial step that points at the button gives its hint whatever the count: at none the
    // button keeps its usable face, and the badge, whose 0 would read as "nothing left", stays
    // away until the step ends.
    const bool offeredFree = gameplayLayer_ != nullptr && gameplayLayer_->tutorialAsksForHint();
    // Three looks result. A count of 3 gives the usable face with its badge. A count of 0 gives
    // the spent face with a badge reading 0. A count of 0 during a free offer gives the usable
    // face without a badge.
    const bool spent = count <= 0 && !offeredFree;
    const bool badge = count > 0 || !offeredFree;
    // Badge image and number are switched together, so neither is left standing without the other.
    hintBtn_->setChildVisible(kHintNumberImageSet, badge);
    hintBtn_->setLabelVisible(kHintNumberLabel, badge);
    // Opacity and tint are set on every call for both cases, so a button that looked spent
    // recovers as soon as the count rises or a free hint is offered.
    hintBtn_->setOpacity(spent ? kSpentHintOpacity : kHintOpacity);
    hintBtn_->setColor(spent ? kSpentHintTint : kHintTint);
}
