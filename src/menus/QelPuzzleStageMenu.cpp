// Stage menu: the title, the stage grid of the current level, its opening offset and the stage buttons.
#include "src/menus/QelPuzzleStageMenu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleMenuFade.h"
#include "src/menus/QelPuzzleMenuLayout.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/tutorial/QelPuzzleMenuTutorial.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace {

// Builds the stage screen and turns a tap on it into a started stage. addUI lays out the title,
// the two control buttons and an empty scroll view, and loadStageBtns then fills that view with a
// button for each stage of the game manager's current level. The level is read from the manager
// whenever it is needed, so it has to be set before the screen is built. A tap reaches
// stageBtnAction, which stores the chosen stage in the manager and then asks the scene for
// gameplay.
const engine::Vec2 kTitleAt(0.5f, 0.95f);
// Tall screens have rounded corners or a notch at the top.
const engine::Vec2 kTallScreenTitleAt(0.5f, 0.935f);
const engine::Color4B kTitleShadow(0, 0, 0, 38);
const engine::Size kTitleShadowOffset(0.0f, -4.5f);
const engine::Vec2 kBackTouchFactors(1.4f, 1.4f);
const engine::Vec2 kSlideMenuTouchFactors(1.2f, 1.2f);
const engine::Vec2 kStageTouchFactors(1.2f, 1.2f);
constexpr float kListHeightShare = 0.75f;
const engine::Vec2 kListAt(0.0f, 0.12f);
constexpr int kTutorialStep = 3;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleStageMenu* QelPuzzleStageMenu::create() {
    auto* menu = new QelPuzzleStageMenu();
    menu->autorelease();
    return menu;
}

QelPuzzleStageMenu::QelPuzzleStageMenu() : QelPuzzleListMenu(SCENE_STAGE_MENU, SCENE_LEVEL_MENU, false) {}

// Not the list menu's, which leaves out changeScene() for the first screen after launch: the stage
// menu is never that screen; it always replaces the level menu or the puzzle.
void QelPuzzleStageMenu::playAppearTransitionAnimation() {
    QelPuzzleScene::create()->changeScene();
    QelPuzzleBaseMenu::playAppearTransitionAnimation();
    QelPuzzleMenuFade::fadeIn(this);
}

void QelPuzzleStageMenu::addUI() {
    QelPuzzleGameManager& manager = game();
    const std::string title = QelPuzzleLocalisationManager::create()->getLocalizedString("kLEVEL") + " - " +
                              std::to_string(manager.getCurrentLevel());
    engine::Label* label = manager.getLabel(title, kTitleFont, kTitleSize, kTitleColor);
    label->setPosition(manager.getScreenPosition(manager.getInfinityDisplay() ? kTallScreenTitleAt : kTitleAt));
    addChild(label, kControlZ);
    label->enableShadow(kTitleShadow, kTitleShadowOffset, 0);

    addBackBtn(kBackTouchFactors);
    addSlideMenuBtn(kSlideMenuTouchFactors);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The list is as wide as the visible area and takes 0.75 of its height: 960 units on a visible
    // height of 1280. It must exist before loadStageBtns, which reads its width and fills it.
    addScrollView(engine::Size(visible.width, visible.height * kListHeightShare), kListAt);
    loadStageBtns();
}

void QelPuzzleStageMenu::loadStageBtns() {
    QelPuzzleGameManager& manager = game();
    const int level = manager.getCurrentLevel();
    engine::Node* container = engine::Node::create();
    // Passes the container's opacity on to the buttons, so that they fade along with it.
    container->setCascadeOpacityEnabled(true);
    const int stages = QelPuzzleLevelManager::create()->getStageCount(level);
    const float viewWidth = scrollView_->getViewSize().width;
    // Made only to be measured: cells are as wide as an unscaled button.
    const float cellWidth = engine::Sprite::create(kLockedImage)->getContentSize().width;
    const QelPuzzleMenuLayout::StageGrid grid(viewWidth, cellWidth, stages);
    float buttonHeight = 0.0f;
    // Stage numbers start at 1, and the same number serves the lock check, the completed check and
    // the grid cell. A level without stages skips the loop and leaves buttonHeight at 0.
    for (int stage = 1; stage <= stages; ++stage) {
        QelPuzzleCustomButton* button = makeListButton(
            stage, !manager.isStageUnlocked(level, stage), manager.isStageCompleted(level, stage), kNumberSize,
            [this](QelPuzzleCustomButton* pressed) { return stageBtnAction(pressed); });
        // The grid was measured with the unscaled image, so the smaller button leaves the gaps
        // between neighbours: in a cell 100 wide it is drawn 70 wide, with 30 left free.
        button->setButtonScale(engine::Vec2(kButtonScale, kButtonScale));
        button->setButtonTouchArea(kStageTouchFactors);
        container->addChild(button);
        button->setPosition(grid.cellCentre(stage, button->getContentSize()));
        // Each pass overwrites this, so the last button's height stands for all rows when the
        // content height is worked out.
        buttonHeight = button->getContentSize().height;
    }
    scrollView_->setContainer(container);
    scrollView_->setContentSize(engine::Size(viewWidth, grid.contentHeight(buttonHeight)));
    // The key depends on the level, so each level reopens at its own last stage rather than at one
    // shared by all.
    openListAt(QelPuzzleUserDefaultManager::create()->getIntForKey(QelPuzzleStoredKeys::lastPlayedStage(level)));
    enableStageBtns();
}

bool QelPuzzleStageMenu::stageBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleMenuTutorial::remove(this);
    QelPuzzleGameManager& manager = game();
    if (manager.getFirstStageOfTheSession()) {
        manager.setFirstStageOfTheSession(false);
    }
    // Stops further dragging and any scroll still running, so the list stands still while gameplay
    // is loaded.
    scrollView_->setTouchEnabled(false);
    scrollView_->stopAnimatedContentOffset();
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    // The tag is the only link from the button back to its stage: kButtonTagBase + 7 gives stage
    // 7. This has to be stored before the gameplay scene is requested.
    manager.setCurrentStage(button->getTag() - QelPuzzleMenuLayout::kButtonTagBase);
    QelPuzzleScene::create()->loadNextScene(SCENE_GAMEPLAY);
    button->setUserInteractionEnable(true);
    return true;
}

// Takes a stage number of the current level and asks the same question as loadStageBtns, so this
// answer and the lock drawn on the button follow one rule.
bool QelPuzzleStageMenu::isListItemUnlocked(int number) {
    QelPuzzleGameManager& manager = game();
    return manager.isStageUnlocked(manager.getCurrentLevel(), number);
}

void QelPuzzleStageMenu::showTutorialStep() {
    // The tutorial points at stage 1. If the list has no such button, nothing is shown; otherwise
    // the hint is taken away by the first stage tap.
    if (QelPuzzleCustomButton* first = getListButton(1)) {
        QelPuzzleMenuTutorial::show(this, first, kTutorialStep);
    }
}
