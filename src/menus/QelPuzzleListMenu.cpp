// The level and stage menus' shared list handling, controls, side-menu steps and back key.
#include "src/menus/QelPuzzleListMenu.h"

#include <utility>

#include "engine/scene/Director.h"
#include "src/menus/QelPuzzleMenuFade.h"
#include "src/menus/QelPuzzleMenuLayout.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace {

// Runs a screen built round a scrolling list of numbered buttons: a subclass supplies the unlock
// rule and the first-run message, while the code here decides when the buttons react. Entry fades
// the screen in and ends in uiAppearAnimationCompleted; exit fades it out and ends in
// uiDisappearAnimationCompleted, which brings the next screen. Dragging and the side menu both
// switch the buttons off, and enableListButtons works out afresh which come back on. The handlers
// use scrollView_ and slideMenuBtn_ unchecked, so addScrollView and addSlideMenuBtn must have run
// before them.
const engine::Vec2 kBackButtonAt(0.12f, 0.94f);
const engine::Vec2 kSlideMenuButtonAt(0.88f, 0.94f);
constexpr const char* kBackImage = "LevelMenu/X_button.png";
constexpr const char* kSlideMenuImage = "LevelMenu/Menu.png";
constexpr const char* kNumberFont = "Roboto-Light.ttf";
constexpr int kNumberColor = 0x000000;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

template <class Function>
void forEachListButton(QelPuzzleScrollView* view, Function function) {
    if (view == nullptr || view->getContainer() == nullptr) {
        return;
    }
    for (engine::Node* child : view->getContainer()->getChildren()) {
        // The container may hold other nodes besides buttons; the cast gives null for those and
        // they are passed over.
        if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child)) {
            function(button);
        }
    }
}

}  // namespace

// The type is set before initBaseClass runs, and the start opacity after it. No control exists
// yet: the three control pointers stay null until the add methods have run.
QelPuzzleListMenu::QelPuzzleListMenu(enumSceneTypes type, enumSceneTypes backTarget, bool slideMenuButtonSound)
    : backTarget_(backTarget), slideMenuButtonSound_(slideMenuButtonSound) {
    setSceneType(type);
    initBaseClass();
    setOpacity(QelPuzzleMenuFade::kStartOpacity);
}

// --- entry and exit -------------------------------------------------------------------------------

void QelPuzzleListMenu::playAppearTransitionAnimation() {
    QelPuzzleMenuFade::replacePreviousScreen();
    QelPuzzleBaseMenu::playAppearTransitionAnimation();
    QelPuzzleMenuFade::fadeIn(this);
}

// The base step runs before the fade starts; the end of the fade leads to
// uiDisappearAnimationCompleted.
void QelPuzzleListMenu::playDisappearTransitionAnimation() {
    QelPuzzleBaseMenu::playDisappearTransitionAnimation();
    QelPuzzleMenuFade::fadeOut(this);
}

void QelPuzzleListMenu::uiAppearAnimationCompleted() {
    QelPuzzleGameManager& manager = game();
    // backButtonCallback ignores the key while the paused flag is set, so the flag is cleared
    // before the key is observed below.
    manager.setGamePaused(false);
    manager.setButtonSingleTouch(false);
    if (manager.getTutorial()) {
        // A finger may have moved the list while the screen came in; the message's button must be
        // in view and take the tap, or the first-run player could go nowhere. Coming to rest at the
        // opening place turns the buttons on again.
        scrollView_->setTouchEnabled(false);
        scrollView_->stopScrolling();
        // openListAt must have run by now, since it stores this offset.
        scrollView_->setContentOffset(openedOffset_);
        showTutorialStep();
    }
    addBackButtonObserver();
}

void QelPuzzleListMenu::uiDisappearAnimationCompleted() {
    QelPuzzleMenuFade::addNextScreen();
}

// --- pauses and the side menu -------------------------------------------------------------------

void QelPuzzleListMenu::handleGamePause() {
    scrollView_->setTouchEnabled(false);
}

void QelPuzzleListMenu::handleGameResume() {
    scrollView_->setTouchEnabled(true);
}

// The buttons go off before the base starts the movement, so a tap during the slide opens no item.
// handleSlidemenuDisppearCompleted brings them back.
void QelPuzzleListMenu::playSlidemenuAppearAnimation(float duration, float distance) {
    disableListButtons();
    scrollView_->setTouchEnabled(false);
    QelPuzzleBaseMenu::playSlidemenuAppearAnimation(duration, distance);
}

// With the menu open only its own button comes back, because that button is also what closes it.
void QelPuzzleListMenu::handleSlidemenuAppearCompleted() {
    slideMenuBtn_->setUserInteractionEnable(true);
    game().setButtonSingleTouch(false);
}

void QelPuzzleListMenu::handleSlidemenuDisppearCompleted() {
    // The buttons are chosen afresh by lock and position; no earlier state was saved to restore.
    enableListButtons();
    scrollView_->setTouchEnabled(true);
    slideMenuBtn_->setUserInteractionEnable(true);
    game().setButtonSingleTouch(false);
}

// --- scrolling ----------------------------------------------------------------------------------------

void QelPuzzleListMenu::QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView*) {
    disableListButtons();
}

void QelPuzzleListMenu::QelPuzzleScrollViewDidScrollStopped(bool intermediate, QelPuzzleScrollView*) {
    // A list still gliding when the side menu opens can come to rest later. Switching its buttons
    // on then would let taps open an item beside the open menu.
    if (intermediate || QelPuzzleScene::create()->isSlideMenuVisible()) {
        return;
    }
    enableListButtons();
}

// Both rectangles must be in the same coordinates; enableListButtons passes world rectangles.
bool QelPuzzleListMenu::calculateAreaIntersect(const engine::Rect& view, const engine::Rect& button) {
    return QelPuzzleMenuLayout::calculateAreaIntersect(view, button);
}

void QelPuzzleListMenu::enableListButtons() {
    if (scrollView_ == nullptr || scrollView_->getContainer() == nullptr) {
        return;
    }
    QelPuzzleGameManager& manager = game();
    // The buttons sit in the moving container and the window does not, so both are compared in
    // world coordinates. The window is read once for the whole pass.
    const engine::Rect window = manager.getWorldRect(scrollView_);
    forEachListButton(scrollView_, [&](QelPuzzleCustomButton* button) {
        // Takes the item number back out of the tag: kButtonTagBase + 7 gives item 7. Each button
        // is set either on or off, so one that has left the window since the last pass goes off
        // here.
        const int number = button->getTag() - QelPuzzleMenuLayout::kButtonTagBase;
        button->setUserInteractionEnable(isListItemUnlocked(number) &&
                                         calculateAreaIntersect(window, manager.getWorldRect(button)));
    });
}

void QelPuzzleListMenu::disableListButtons() {
    forEachListButton(scrollView_, [](QelPuzzleCustomButton* button) {
        button->setUserInteractionEnable(false);
        // The finger that starts a drag may have pressed a button first; without this reset it
        // could keep its pressed look while the list moves.
        button->setButtonNormal();
        button->changeBtnToNormalState();
    });
}

QelPuzzleCustomButton* QelPuzzleListMenu::getListButton(int number) const {
    const int tag = number + QelPuzzleMenuLayout::kButtonTagBase;
    engine::Node* container = scrollView_ != nullptr ? scrollView_->getContainer() : nullptr;
    engine::Node* found = container != nullptr ? container->getChildByTag(tag) : nullptr;
    if (found == nullptr) {
        found = getChildByTag(tag);
    }
    // Null also results when the node with this tag is not a button, so callers have to check.
    return dynamic_cast<QelPuzzleCustomButton*>(found);
}

// Call it once the list is filled and sized, since the button's place and the offset limits are
// read here. An item number without a button opens the list at its top, just as 0 does.
void QelPuzzleListMenu::openListAt(int lastPlayed) {
    float offsetY = scrollView_->minContainerOffset().y;
    if (lastPlayed != 0) {
        if (QelPuzzleCustomButton* button = getListButton(lastPlayed)) {
            const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
            offsetY = QelPuzzleMenuLayout::centredOffsetY(visibleHeight, button->getPositionY(),
                                                          scrollView_->minContainerOffset().y,
                                                          scrollView_->maxContainerOffset().y);
        }
    }
    // Kept so that uiAppearAnimationCompleted can put the list back here under the first-run
    // message.
    openedOffset_ = engine::Vec2(0.0f, offsetY);
    scrollView_->setContentOffset(openedOffset_, false);
}

// --- controls -----------------------------------------------------------------------------------------

void QelPuzzleListMenu::addBackBtn(const engine::Vec2& touchFactors) {
    backBtn_ = QelPuzzleCustomButton::buttonWithImage(
        kBackImage, "", game().getScreenPosition(kBackButtonAt),
        [this](QelPuzzleCustomButton* button) { return backBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    addChild(backBtn_, kControlZ);
    backBtn_->setButtonTouchArea(touchFactors);
    // The tutorial flag is read once, when the button is made.
    backBtn_->setVisible(!game().getTutorial());
}

void QelPuzzleListMenu::addSlideMenuBtn(const engine::Vec2& touchFactors) {
    slideMenuBtn_ = QelPuzzleCustomButton::buttonWithImage(
        kSlideMenuImage, "", game().getScreenPosition(kSlideMenuButtonAt),
        [this](QelPuzzleCustomButton* button) { return slideMenuBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    addChild(slideMenuBtn_, kControlZ);
    slideMenuBtn_->setButtonTouchArea(touchFactors);
}

void QelPuzzleListMenu::addScrollView(const engine::Size& viewSize, const engine::Vec2& screenFractions) {
    scrollView_ = QelPuzzleScrollView::create(viewSize);
    scrollView_->setDirection(QelPuzzleScrollView::DIRECTION_VERTICAL);
    scrollView_->setPosition(game().getScreenPosition(screenFractions));
    addChild(scrollView_, kControlZ);
    scrollView_->setTouchEnabled(true);
    scrollView_->setBounceable(true);
    // Brings the drag-start and stop calls to this object, which switch the list buttons off and
    // on.
    scrollView_->setDelegate(this);
    // Lets the fade of the screen reach the buttons inside the list.
    scrollView_->setCascadeOpacityEnabled(true);
}

QelPuzzleCustomButton* QelPuzzleListMenu::makeListButton(int number, bool locked, bool completed, int fontSize,
                                                         std::function<bool(QelPuzzleCustomButton*)> action) {
    // Locked is tested first, so an item that is both locked and completed shows the locked image.
    const char* image = locked ? kLockedImage : (completed ? kCompletedImage : kOpenImage);
    // Made at the zero point and not added anywhere: the caller has to place it and put it into
    // the container, where enableListButtons looks for it.
    QelPuzzleCustomButton* button =
        QelPuzzleCustomButton::buttonWithImage(image, "", engine::Vec2::ZERO, std::move(action), TOUCH_SCREEN_OBJECT);
    button->setTag(number + QelPuzzleMenuLayout::kButtonTagBase);
    button->addLabel({std::to_string(number)}, {kNumberFont}, {fontSize}, {kNumberColor});
    return button;
}

// --- buttons and the back key ---------------------------------------------------------------------

bool QelPuzzleListMenu::backBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleScene::create()->loadNextScene(backTarget_);
    // Nothing else in this action switches the tapped button on again.
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleListMenu::slideMenuBtnAction(QelPuzzleCustomButton* button) {
    if (slideMenuButtonSound_) {
        QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    }
    QelPuzzleScene* scene = QelPuzzleScene::create();
    // In both directions the button is left off while the menu moves; the matching completed
    // handler above switches it on.
    if (scene->isSlideMenuVisible()) {
        scene->playSlidemenuDisppearAnimation(kSlideMenuCloseTime);
    } else {
        scene->playSlidemenuAppearAnimation(kSlideMenuOpenTime);
        // With no side menu in the game nothing opens, so nothing would switch the button on again.
        if (!scene->isSlideMenuVisible()) {
            button->setUserInteractionEnable(true);
        }
    }
    return true;
}

// Leads to the same screen as backBtnAction but plays no sound. While the game is paused the key
// is ignored and the single-touch guard keeps its state.
void QelPuzzleListMenu::backButtonCallback(engine::Ref*) {
    QelPuzzleGameManager& manager = game();
    if (manager.getGamePaused()) {
        return;
    }
    manager.setButtonSingleTouch(false);
    QelPuzzleScene::create()->loadNextScene(backTarget_);
}
