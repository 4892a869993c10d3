// Screen hand-over, lifecycle routing, the back key and the launch splash.
#include "src/scene/QelPuzzleScene.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleLayoutMath.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/scene/QelPuzzleBackKeyRule.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleSlideMenuInterface.h"
#include "src/scene/QelPuzzleSplashAnimation.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleSoundManager.h"

namespace {

// Runs the game's launch, then swaps one full screen for another while routing app and key events
// to the one on display. Launch goes from a red layer through the splash to the first screen,
// which is added directly. Later changes pass through nextScreen_: loadNextScene() fills it,
// addNextScene() attaches it and changeScene() promotes it to currentScreen_, in that order. The
// recorded scene types switch at the first of these steps, currentScreen_ only at the last, and
// the pause and resume handlers use that difference. This pointer does not own the scene; the
// destructor clears it.
QelPuzzleScene* instance = nullptr;

constexpr int kBackgroundZ = -5;
constexpr int kScreenZ = 5;
// Sharing z 5 with the screens causes no overlap: the loading layer is removed when the splash
// starts, kSplashShowTime before the first screen is added.
constexpr int kLoadingLayerZ = 5;
constexpr int kSlideMenuZ = 6;
// Above popups at 100 as well, so the first screen can be built unseen beneath the splash.
constexpr int kSplashZ = 110;
// Used when the back key or a tap closes the slide menu.
constexpr float kSlideMenuCloseTime = 0.15f;
const engine::Color4B kLaunchRed(224, 12, 12, 255);

QelPuzzleSoundManager& sound() {
    return *QelPuzzleSoundManager::create();
}

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleScene* QelPuzzleScene::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleScene();
        // The caller has to retain or run the scene before the autorelease pool drains; otherwise
        // it is destroyed and the next create() makes a new one.
        instance->autorelease();
    }
    return instance;
}

QelPuzzleScene::~QelPuzzleScene() {
    // Clears the pointer only if it still names this object, so create() cannot hand out a
    // destroyed scene.
    if (instance == this) {
        instance = nullptr;
    }
}

void QelPuzzleScene::onEnter() {
    engine::Scene::onEnter();
    loadSplashForAndroid();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    getEventDispatcher()->addListener(keys, this);
    getEventDispatcher()->addListener(
        engine::EventListenerCustom::create(kInstallHintsRewardedEvent,
                                            [this](engine::EventCustom*) { showPopup(POPUP_HINTS_EARNED); }),
        this);
    getEventDispatcher()->addListener(
        engine::EventListenerCustom::create(kShowTermsEvent, [this](engine::EventCustom*) { loadNextScene(SCENE_TERMS); }),
        this);
}

// --- launch ---------------------------------------------------------------------------------------

void QelPuzzleScene::loadSplashForAndroid() {
    QelPuzzleAndroidInterface::create()->dismissLoader();
    // Placed at the origin, so it must reach the far corner of the visible area.
    const engine::Size size = QelPuzzleLayoutMath::windowSize(engine::Director::getInstance()->getVisibleRect());
    loadingLayer_ = engine::LayerColor::create(kLaunchRed, size.width, size.height);
    loadingLayer_->setPosition(engine::Vec2::ZERO);
    addChild(loadingLayer_, kLoadingLayerZ);
}

void QelPuzzleScene::initDisplayScene() {
    // The half second gives the red layer time to be drawn before playSplashAnimation() occupies
    // the main thread with loading.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSplashStartDelay),
                                       engine::CallFunc::create([this] { playSplashAnimation(); })));
}

void QelPuzzleScene::playSplashAnimation() {
    // Every stage file is read here, on the main thread, while the red loading layer still shows.
    QelPuzzleLevelManager::create()->initParseFile();
    sound().preLoadAllSound();
    if (launchSteps_.startReachabilityCheck) {
        launchSteps_.startReachabilityCheck();
    }
    // Removed in the same step that adds the splash, so the red does not flicker.
    if (loadingLayer_ != nullptr) {
        loadingLayer_->removeFromParentAndCleanup(true);
        // The pointer does not own the layer, so it is nulled together with the removal;
        // getLoadingLayer() then reports null.
        loadingLayer_ = nullptr;
    }
    QelPuzzleSplashAnimation* splash = QelPuzzleSplashAnimation::create();
    addChild(splash, kSplashZ);
    // The sequence runs on the splash itself. At 4.0 s loadLevelMenu() builds the first screen
    // while the splash is still opaque, the fade takes until 4.1 s, and RemoveSelf comes last
    // because it ends the node that runs the sequence.
    splash->runAction(engine::Sequence::create(engine::DelayTime::create(kSplashShowTime),
                                               engine::CallFunc::create([this] { loadLevelMenu(); }),
                                               engine::FadeOut::create(kSplashFadeTime),
                                               engine::RemoveSelf::create(true)));
}

void QelPuzzleScene::loadLevelMenu() {
    auto* background = engine::Sprite::create("UI/BG.png");
    const engine::Director* director = engine::Director::getInstance();
    // The centre of the visible area, which need not start at (0, 0): origin (0, 40) with size 640
    // × 960 gives (320, 520).
    background->setPosition(director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize()) * 0.5f);
    addChild(background, kBackgroundZ);

    QelPuzzleGameManager& manager = game();
    currentSceneType_ = manager.getShowTermsOnLaunch() ? SCENE_TERMS : SCENE_MAIN_MENU;
    previousSceneType_ = SCENE_LAUNCH;
    // The first screen bypasses nextScreen_, which stays empty, so a changeScene() call during its
    // entry would return at once and remove nothing.
    currentScreen_ = screenTable_.makeScreen(currentSceneType_);
    if (currentScreen_ != nullptr) {
        addChild(currentScreen_, kScreenZ);
    }
    // From here on handleApplicationEnterForeground() does its full work instead of only clearing
    // the background flag.
    manager.setGameLaunched(true);
    if (makeSlideMenu_) {
        slideMenu_ = makeSlideMenu_();
        if (slideMenu_ != nullptr) {
            addChild(slideMenu_->getSlideMenuNode(), kSlideMenuZ);
        }
    }
    // The screen clears it when its entry has finished.
    manager.setGamePaused(true);
    if (currentScreen_ != nullptr) {
        currentScreen_->playAppearTransitionAnimation();
    }
    manager.incrUserSession();
    manager.fixNextStageUnlockIssue();
    if (launchSteps_.syncProgress) {
        launchSteps_.syncProgress();
    }
}

// --- changing screens -------------------------------------------------------------------------------

void QelPuzzleScene::loadNextScene(enumSceneTypes type) {
    if (!QelPuzzleScreenTable::isScreenType(type)) {
        engine::Log::format("QelPuzzleScene: %d names no screen; the screen stays", static_cast<int>(type));
        return;
    }
    // nextScreen_ holds a reference because the new screen has no parent until addNextScene(),
    // which runs only after the leaving screen's exit.
    nextScreen_ = screenTable_.makeScreen(type);
    // Both types are recorded before the exit starts, so a pause or resume arriving during it sees
    // a mismatch with currentScreen_ and does not reach the leaving screen.
    previousSceneType_ = currentSceneType_;
    currentSceneType_ = type;
    if (currentScreen_ != nullptr) {
        currentScreen_->playDisappearTransitionAnimation();
    }
}

void QelPuzzleScene::addNextScene(const engine::Vec2& position) {
    QelPuzzleBaseMenu* arriving = nextScreen_.get();
    if (arriving == nullptr) {
        return;
    }
    arriving->setPosition(position);
    // Attached before its entry is played, since changeScene() refuses a next screen whose parent
    // is not this scene.
    addChild(arriving, kScreenZ);
    // Its entry calls changeScene(), which lets go of nextScreen_: the child list keeps it alive.
    arriving->playAppearTransitionAnimation();
}

void QelPuzzleScene::changeScene() {
    if (!nextScreen_) {
        return;
    }
    // Without this check the old screen would be removed while its replacement is not yet
    // attached, leaving no screen on display.
    if (nextScreen_->getParent() != this) {
        engine::Log::write("QelPuzzleScene: changeScene before addNextScene; the screen stays");
        return;
    }
    // The old screen goes first, while currentScreen_ still points to it; after the next
    // assignment the scene has no pointer left to remove it by.
    if (currentScreen_ != nullptr) {
        currentScreen_->removeScene();
    }
    currentScreen_ = nextScreen_.get();
    // Emptying nextScreen_ marks the change as finished: a repeated changeScene() returns early
    // instead of removing the screen just promoted.
    nextScreen_.reset();
}

// --- pause, resume, background, foreground ------------------------------------------------------

void QelPuzzleScene::handleGamePause() {
    // The flag is set in every case; only the call to the screen depends on the checks below.
    game().setGamePaused(true);
    // During a change of screen the screen on display is no longer the recorded one: leave it be.
    if (currentScreen_ != nullptr && currentScreen_->getSceneType() == currentSceneType_ && !isSlideMenuVisible()) {
        currentScreen_->handleGamePause();
    }
}

void QelPuzzleScene::handleGameResume() {
    game().setGamePaused(false);
    // The same conditions as for pausing: with the slide menu open or a change under way, the flag
    // is cleared but the screen is not told.
    if (currentScreen_ != nullptr && currentScreen_->getSceneType() == currentSceneType_ && !isSlideMenuVisible()) {
        currentScreen_->handleGameResume();
    }
}

void QelPuzzleScene::handleApplicationEnterBackground() {
    if (didEnterBackground_) {
        return;
    }
    // Set before anything else, so that a repeated background event neither pauses the sounds nor
    // notifies the screen again.
    didEnterBackground_ = true;
    sound().pauseAllSound();
    if (currentScreen_ != nullptr) {
        currentScreen_->handleApplicationEnterBackground();
    }
}

void QelPuzzleScene::handleApplicationEnterForeground() {
    if (!didEnterBackground_) {
        return;
    }
    didEnterBackground_ = false;
    QelPuzzleGameManager& manager = game();
    if (!manager.getGameLaunched()) {
        return;
    }
    manager.setButtonSingleTouch(false);
    sound().preLoadAllSound();
    sound().resumeAllSound();
    if (currentScreen_ != nullptr) {
        currentScreen_->handleApplicationEnterForeground();
    }
}

// --- slide menu and back key ----------------------------------------------------------------------

bool QelPuzzleScene::isSlideMenuVisible() const {
    return slideMenu_ != nullptr && slideMenu_->getSlideMenuNode()->isVisible();
}

void QelPuzzleScene::playSlidemenuAppearAnimation(float duration) {
    // Visibility stands for "open" here, so a second request while the menu shows does not move
    // the screen again.
    if (slideMenu_ == nullptr || isSlideMenuVisible()) {
        return;
    }
    sound().playSlideMenuOutSFX();
    if (currentScreen_ != nullptr) {
        // The menu supplies the distance. With the base class's factors, 400 moves the screen 480
        // to the left, then back to rest at 420.
        currentScreen_->playSlidemenuAppearAnimation(duration, slideMenu_->getDistanceToMove());
    }
    slideMenu_->playAppearAnimation(duration);
}

void QelPuzzleScene::playSlidemenuDisppearAnimation(float duration) {
    // A visible menu implies a non-null slideMenu_, which is why the call below needs no null
    // check.
    if (!isSlideMenuVisible()) {
        return;
    }
    sound().playSlideMenuCloseSFX();
    if (currentScreen_ != nullptr) {
        currentScreen_->playSlidemenuDisppearAnimation(duration);
    }
    slideMenu_->playDisappearAnimation(duration);
}

void QelPuzzleScene::resetBackkeyAction() {
    backKeyLock_ = false;
}

void QelPuzzleScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) {
        return;
    }
    QelPuzzleGameManager& manager = game();
    // Example: a press with nothing open gives PassOn and sets the lock. Another 0.2 s later finds
    // it set and gives OpenExitWarning; 0.4 s later the lock has expired, and the press is passed
    // on again.
    const QelPuzzleBackKeyOutcome outcome = decideBackKey({
        .tutorialRunning = manager.getTutorial(),
        .gamePaused = manager.getGamePaused(),
        .slideMenuVisible = isSlideMenuVisible(),
        .backKeyLocked = backKeyLock_,
        .exitWarningShowing = manager.getCurrentPopupType() == POPUP_EXIT_WARNING,
    });
    if (outcome == QelPuzzleBackKeyOutcome::Ignore) {
        return;
    }
    sound().playGeneralBtnSFX();
    // A reset left over from an earlier press could otherwise fire later and release a newer lock
    // before its 0.3 s are up.
    stopActionByTag(kBackKeyResetActionTag);
    switch (outcome) {
        case QelPuzzleBackKeyOutcome::CloseSlideMenu:
            playSlidemenuDisppearAnimation(kSlideMenuCloseTime);
            break;
        case QelPuzzleBackKeyOutcome::PassOn: {
            // Posted before the lock is set, so an observer called during the post still reads
            // getBackKeyLock() as false.
            engine::NotificationCenter::getInstance().postNotification(kBackButtonNotification, this);
            engine::Action* reset = engine::Sequence::create(engine::DelayTime::create(kBackKeyLockTime),
                                                             engine::CallFunc::create([this] { resetBackkeyAction(); }));
            // The tag is how the next key press finds this action to stop it.
            reset->setTag(kBackKeyResetActionTag);
            runAction(reset);
            backKeyLock_ = true;
            break;
        }
        case QelPuzzleBackKeyOutcome::OpenExitWarning:
            // Cleared even when no popup manager answers, so the next press starts again as a
            // single one.
            backKeyLock_ = false;
            if (QelPuzzlePopupManagerInterface* popups = QelPuzzleManagerHome::popupManager()) {
                // With false, a popup put aside for the quit warning does not return when the
                // warning goes.
                popups->addRelationship(POPUP_EXIT_WARNING, false);
            } else {
                engine::Log::write("QelPuzzleScene: no popup manager; the quit warning is not shown");
            }
            break;
        case QelPuzzleBackKeyOutcome::ClearLock:
            backKeyLock_ = false;
            break;
        case QelPuzzleBackKeyOutcome::Ignore:
            break;
    }
}

void QelPuzzleScene::showPopup(enumPopupTypes type) {
    if (QelPuzzlePopupManagerInterface* popups = QelPuzzleManagerHome::popupManager()) {
        popups->showPopup(type);
    } else {
        engine::Log::format("QelPuzzleScene: no popup manager; popup %d is not shown", static_cast<int>(type));
    }
}

// --- parts built elsewhere --------------------------------------------------------------------------

void QelPuzzleScene::setLaunchSteps(LaunchSteps steps) {
    // Set these before the splash starts: playSplashAnimation() runs the reachability step, and
    // loadLevelMenu() runs the sync step last, after the first screen's entry has begun.
    launchSteps_ = std::move(steps);
}

void QelPuzzleScene::setSlideMenuMaker(std::function<QelPuzzleSlideMenuInterface*()> maker) {
    // Read once the first screen has been added, in loadLevelMenu(); a maker set after that does
    // not add a menu to the running scene.
    makeSlideMenu_ = std::move(maker);
}
