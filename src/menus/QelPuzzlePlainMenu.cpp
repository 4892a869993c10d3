// The white screens' entry, exit, side-menu steps and background.
#include "src/menus/QelPuzzlePlainMenu.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "src/menus/QelPuzzleMenuFade.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// Runs the common life of the white screens, from the page laid under their contents to the
// hand-over to the next screen. Entry and exit each start the base class's transition and a timed
// UI animation, and the matching completed method then opens the screen to input or brings in the
// next one. The side-menu steps switch the subclass's buttons through disableBtns and enableBtns,
// so those buttons must exist by then.
const engine::Color4B kWhite(255, 255, 255, 255);

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzlePlainMenu::QelPuzzlePlainMenu(enumSceneTypes type) {
    setSceneType(type);
    initBaseClass();
    setOpacity(255);
}

// Only the width counts: 960 points give 1.5 and 320 give 0.5, whatever the height.
float QelPuzzlePlainMenu::layoutScale() {
    return engine::Director::getInstance()->getVisibleSize().width / kDesignWidth;
}

void QelPuzzlePlainMenu::addWhiteBackground() {
    QelPuzzleScene* scene = QelPuzzleScene::create();
    if (scene->isSlideMenuVisible()) {
        scene->playSlidemenuDisppearAnimation(0.0f);
    }
    // Makes the page and the controls added later follow this screen's own opacity, which the
    // constructor sets to 255.
    setCascadeOpacityEnabled(true);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    auto* page = engine::LayerColor::create(kWhite, visible.width, visible.height);
    page->setPosition(director->getVisibleOrigin());
    addChild(page);
}

QelPuzzleCustomButton* QelPuzzlePlainMenu::addScaledButton(const std::string& image, const engine::Vec2& position,
                                                           std::function<bool(QelPuzzleCustomButton*)> action,
                                                           const engine::Vec2& touchFactors,
                                                           const engine::Vec2& imageAt) {
    QelPuzzleCustomButton* button =
        QelPuzzleCustomButton::buttonWithImage(image, "", position, std::move(action), TOUCH_SCREEN_OBJECT);
    addChild(button, kControlZ);
    const float scale = layoutScale();
    button->setButtonScale(engine::Vec2(scale, scale));
    button->setParentScaleAnimation(false);
    button->setButtonTouchArea(touchFactors);
    button->setParentPosition(imageAt);
    return button;
}

// The previous screen is replaced before this one's animations start; the wait begun last leads to
// uiAppearAnimationCompleted.
void QelPuzzlePlainMenu::playAppearTransitionAnimation() {
    QelPuzzleMenuFade::replacePreviousScreen();
    QelPuzzleBaseMenu::playAppearTransitionAnimation();
    playUIAppearAnimation(kSettleTime);
}

void QelPuzzlePlainMenu::playDisappearTransitionAnimation() {
    QelPuzzleBaseMenu::playDisappearTransitionAnimation();
    playUIDisappearAnimation(kSettleTime);
}

// Until this runs, the pause flag and the single-touch guard stay as the change of screen left
// them.
void QelPuzzlePlainMenu::uiAppearAnimationCompleted() {
    QelPuzzleGameManager& manager = game();
    manager.setGamePaused(false);
    manager.setButtonSingleTouch(false);
    addBackButtonObserver();
}

void QelPuzzlePlainMenu::uiDisappearAnimationCompleted() {
    QelPuzzleMenuFade::addNextScreen();
}

// The buttons go off before the base class starts the move, so none takes a tap on a sliding
// screen.
void QelPuzzlePlainMenu::playSlidemenuAppearAnimation(float duration, float distance) {
    disableBtns();
    QelPuzzleBaseMenu::playSlidemenuAppearAnimation(duration, distance);
}

// Clears the guard so that the side menu's entries can be tapped; this screen's own buttons stay
// off until the menu has gone.
void QelPuzzlePlainMenu::handleSlidemenuAppearCompleted() {
    game().setButtonSingleTouch(false);
}

void QelPuzzlePlainMenu::handleSlidemenuDisppearCompleted() {
    game().setButtonSingleTouch(false);
    enableBtns();
}
