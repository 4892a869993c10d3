// Main menu: its layout, its three buttons and its side-menu steps.
#include "src/menus/QelPuzzleMainMenu.h"

#include "engine/scene/Sprite.h"
#include "src/menus/QelPuzzleMenuFade.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/tutorial/QelPuzzleMenuTutorial.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// Builds the home screen and ties its three buttons to the scene, the side menu and the log-in.
// addUI has to run before the side menu moves, because enableBtns and disableBtns use the button
// pointers unchecked. Entry and exit each run a fade whose end calls the matching completed
// method: the first frees the input flags, the second adds the next screen. The play button goes
// off when the side menu starts to open and comes back once it has closed.
constexpr const char* kLabelFont = "Roboto-Light.ttf";
constexpr int kLabelColor = 0x000000;
constexpr int kPlayLabelSize = 35;
// At 10 points the word's capitals stood 7 pixels tall on a 640-pixel-wide screen, too small to
// read: it is printed at 16 and shrinks only where a language's word is wider than the cloud.
constexpr int kSaveLabelSize = 16;
// Labels are counted from 1, and each button here that has a label has just one.
constexpr int kLabel = 1;
constexpr int kTutorialStep = 1;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

// Read while addUI builds the buttons, so the words are those of the language set at that moment.
std::string localized(const char* key) {
    return QelPuzzleLocalisationManager::create()->getLocalizedString(key);
}

}  // namespace

// The new object is handed to the autorelease pool, so the caller must add it to a parent or
// retain it before the pool is emptied.
QelPuzzleMainMenu* QelPuzzleMainMenu::create() {
    auto* menu = new QelPuzzleMainMenu();
    menu->autorelease();
    return menu;
}

QelPuzzleMainMenu::QelPuzzleMainMenu() {
    setSceneType(SCENE_MAIN_MENU);
    initBaseClass();
    // 76 of 255, about 30 %, so the menu is already faintly visible when fadeIn starts raising it.
    setOpacity(QelPuzzleMenuFade::kStartOpacity);
}

void QelPuzzleMainMenu::addUI() {
    QelPuzzleGameManager& manager = game();
    gameLogo_ = engine::Sprite::create("MainMenu/Game_Logo.png");
    gameLogo_->setPosition(manager.getScreenPosition(0.5f, 0.65f));
    addChild(gameLogo_, 0);

    // The images are drawn below their buttons' centres, where their art has its visual weight.
    settingsBtn_ = QelPuzzleCustomButton::buttonWithImage(
        "MainMenu/Setting.png", "", manager.getScreenPosition(0.2f, 0.3f),
        [this](QelPuzzleCustomButton* button) { return settingsBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    addChild(settingsBtn_, kControlZ);
    settingsBtn_->setButtonTouchArea(engine::Vec2(0.5f, 0.5f));
    settingsBtn_->setParentPosition(engine::Vec2(0.5f, 0.35f));

    playBtn_ = QelPuzzleCustomButton::buttonWithImage(
        "MainMenu/Play.png", "", manager.getScreenPosition(0.5f, 0.3f),
        [this](QelPuzzleCustomButton* button) { return playBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    // The label has to exist before fitLabelToImage is called for it below.
    playBtn_->addLabel({localized("kPlay")}, {kLabelFont}, {kPlayLabelSize}, {kLabelColor});
    addChild(playBtn_, kControlZ);
    playBtn_->setButtonTouchArea(engine::Vec2(0.6f, 0.6f));
    playBtn_->setParentPosition(engine::Vec2(0.5f, 0.4f));
    // A long word would run over the ring round the disc's face.
    playBtn_->fitLabelToImage(kLabel);

    saveBtn_ = QelPuzzleCustomButton::buttonWithImage(
        "MainMenu/Save.png", "", manager.getScreenPosition(0.5f, 0.9f),
        [this](QelPuzzleCustomButton* button) { return saveBtnAction(button); }, TOUCH_SCREEN_OBJECT);
    saveBtn_->addLabel({localized("kSave")}, {kLabelFont}, {kSaveLabelSize}, {kLabelColor});
    saveBtn_->setLabelPosition(engine::Vec2(0.5f, 0.38f), kLabel);
    addChild(saveBtn_, kControlZ);
    saveBtn_->setButtonTouchArea(engine::Vec2(0.5f, 0.5f));
    saveBtn_->setParentPosition(engine::Vec2(0.5f, 0.35f));
    saveBtn_->fitLabelToImage(kLabel);

    // Comes last because the message points at playBtn_, which must be built and added by then.
    // playBtnAction takes the message away again.
    if (manager.getTutorial()) {
        QelPuzzleMenuTutorial::show(this, playBtn_, kTutorialStep);
    }
}

// --- entry and exit -------------------------------------------------------------------------------

void QelPuzzleMainMenu::playAppearTransitionAnimation() {
    // The hand-over and the base step come before the fade, whose end leads to
    // uiAppearAnimationCompleted after the settle time.
    QelPuzzleMenuFade::replacePreviousScreen();
    QelPuzzleBaseMenu::playAppearTransitionAnimation();
    QelPuzzleMenuFade::fadeIn(this);
}

void QelPuzzleMainMenu::playDisappearTransitionAnimation() {
    QelPuzzleBaseMenu::playDisappearTransitionAnimation();
    QelPuzzleMenuFade::fadeOut(this);
}

void QelPuzzleMainMenu::uiAppearAnimationCompleted() {
    QelPuzzleGameManager& manager = game();
    // Both flags live in the game manager and not in the screen, so a value left by the previous
    // screen would still hold here.
    manager.setGamePaused(false);
    manager.setButtonSingleTouch(false);
    addBackButtonObserver();
}

void QelPuzzleMainMenu::uiDisappearAnimationCompleted() {
    // The screen to add was named earlier by loadNextScene, for example in playBtnAction.
    QelPuzzleMenuFade::addNextScreen();
}

// --- side menu ----------------------------------------------------------------------------------------

void QelPuzzleMainMenu::playSlidemenuAppearAnimation(float duration, float distance) {
    // Off before the base starts the slide, so a tap on play cannot begin a change of screen in
    // the middle of it.
    disableBtns();
    QelPuzzleBaseMenu::playSlidemenuAppearAnimation(duration, distance);
}

void QelPuzzleMainMenu::handleSlidemenuAppearCompleted() {
    // Only the guard is freed; the play button waits for handleSlidemenuDisppearCompleted.
    game().setButtonSingleTouch(false);
}

void QelPuzzleMainMenu::handleSlidemenuDisppearCompleted() {
    game().setButtonSingleTouch(false);
    enableBtns();
}

// saveBtn_ is left out here and in disableBtns, so the side menu does not change its state.
void QelPuzzleMainMenu::enableBtns() {
    playBtn_->setUserInteractionEnable(true);
    settingsBtn_->setUserInteractionEnable(true);
}

void QelPuzzleMainMenu::disableBtns() {
    playBtn_->setUserInteractionEnable(false);
    settingsBtn_->setUserInteractionEnable(false);
}

// --- buttons ------------------------------------------------------------------------------------------

bool QelPuzzleMainMenu::playBtnAction(QelPuzzleCustomButton* button) {
    // Called whether or not a message is up, and before the change of screen begins.
    QelPuzzleMenuTutorial::remove(this);
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleScene::create()->loadNextScene(SCENE_LEVEL_MENU);
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleMainMenu::settingsBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleScene* scene = QelPuzzleScene::create();
    // The scene's own state decides the direction; this screen keeps no open flag that could fall
    // out of step.
    if (scene->isSlideMenuVisible()) {
        scene->playSlidemenuDisppearAnimation(kSlideMenuCloseTime);
    } else {
        scene->playSlidemenuAppearAnimation(kSlideMenuOpenTime);
    }
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleMainMenu::saveBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleSocialManager::create()->logIn(0);
    // Switched on whatever becomes of the log-in, whose outcome is not looked at here, so the
    // player can try again.
    button->setUserInteractionEnable(true);
    return true;
}
