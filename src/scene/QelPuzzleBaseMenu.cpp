// The screens' shared entry, exit, slide-menu side step and background tap.
#include "src/scene/QelPuzzleBaseMenu.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"

// Moves a screen through its life on stage by running timed actions on the screen itself, each
// ending in a virtual callback where the derived screen carries on. The game manager's paused flag
// is shared with the scene: leaving sets it, and background taps are refused while it is set.
// Tapping with the slide menu open goes to the scene, which in turn calls this screen's own
// slide-back. The destructor drops the back-key observer again, as its lambda captures this.
QelPuzzleBaseMenu::~QelPuzzleBaseMenu() {
    removeBackButtonObserver();
}

void QelPuzzleBaseMenu::initBaseClass() {
    setCascadeOpacityEnabled(true);
    addEventListenerForSingleTouch(this);
    setUserInteractionEnable(true);
}

void QelPuzzleBaseMenu::removeScene() {
    // Removal with cleanup runs the leaving callbacks first when the screen is on stage.
    removeFromParentAndCleanup(true);
}

void QelPuzzleBaseMenu::playAppearTransitionAnimation() {
    loadScene();
}

void QelPuzzleBaseMenu::playDisappearTransitionAnimation() {
    QelPuzzleGameManager::create()->setGamePaused(true);
    removeBackButtonObserver();
}

void QelPuzzleBaseMenu::playSlidemenuAppearAnimation(float duration, float distance) {
    // Both targets are measured from the position before the move, not from each other. With
    // start.x 0, distance 100 and duration 0.2, the screen reaches x = -120 after 0.2 s and
    // settles at x = -105 after 0.3 s.
    const engine::Vec2 start = getPosition();
    const auto shifted = [&](double factor) {
        return engine::Vec2(static_cast<float>(start.x - factor * distance), start.y);
    };
    runAction(engine::Sequence::create(
        engine::MoveTo::create(duration, shifted(kSlideOutFactor)),
        engine::MoveTo::create(duration * kSlideBounceTimeFactor, shifted(kSlideRestFactor)),
        engine::CallFunc::create([this] { handleSlidemenuAppearCompleted(); })));
}

void QelPuzzleBaseMenu::playSlidemenuDisppearAnimation(float duration) {
    // The target is the absolute origin rather than the position held before the slide, so this
    // relies on screens resting at (0, 0).
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, engine::Vec2::ZERO),
                                       engine::DelayTime::create(kSlideBackSettleTime),
                                       engine::CallFunc::create([this] { handleSlidemenuDisppearCompleted(); })));
}

void QelPuzzleBaseMenu::playUIAppearAnimation(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { uiAppearAnimationCompleted(); })));
}

void QelPuzzleBaseMenu::playUIDisappearAnimation(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { uiDisappearAnimationCompleted(); })));
}

engine::Rect QelPuzzleBaseMenu::getRect() {
    return getRectCalculation(getAnchorPoint(), engine::Director::getInstance()->getVisibleSize());
}

bool QelPuzzleBaseMenu::ccTouchBegin(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    // Refusing the touch here also keeps the slide menu from being closed by a tap while a screen
    // is entering or leaving.
    if (QelPuzzleGameManager::create()->getGamePaused()) {
        return false;
    }
    QelPuzzleScene* scene = QelPuzzleScene::create();
    if (scene->isSlideMenuVisible()) {
        scene->playSlidemenuDisppearAnimation(kSlideMenuCloseTime);
    }
    return true;
}

void QelPuzzleBaseMenu::addBackButtonObserver() {
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref* object) { backButtonCallback(object); }, QelPuzzleScene::kBackButtonNotification);
}

void QelPuzzleBaseMenu::removeBackButtonObserver() {
    engine::NotificationCenter::getInstance().removeObserver(this, QelPuzzleScene::kBackButtonNotification);
}
