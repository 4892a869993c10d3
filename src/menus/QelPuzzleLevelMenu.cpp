// Level menu: the level column with its stars, its opening offset, the unlock animation and the level buttons.
#include "src/menus/QelPuzzleLevelMenu.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleMenuLayout.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/tutorial/QelPuzzleMenuTutorial.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace {

// Builds a column of level buttons with a starred divider on either side, the first level at the
// top. addUI makes the outer buttons and the scroll view, then loadLevelBtns fills the view and
// opens it at the last played level. If an unlock is due for showing, all buttons are switched off
// until its animation ends; otherwise the level buttons are enabled at once. A press stores the
// chosen level in the game manager and moves on to the stage menu.
constexpr float kListHeightShare = 0.9f;
const engine::Vec2 kBackTouchFactors(1.2f, 1.2f);
const engine::Vec2 kSlideMenuTouchFactors(1.4f, 1.4f);
const engine::Vec2 kLevelTouchFactors(1.05f, 1.05f);
// Dividers reach from the list's edges this share of its width inwards.
constexpr float kDividerEdgeShare = 0.01f;
constexpr float kDividerWidthShare = 0.28f;
constexpr float kStarScale = 0.8f;
constexpr float kStarSpacing = 1.12f;
constexpr float kStarLift = 0.7f;
constexpr int kTutorialStep = 2;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleLevelMenu* QelPuzzleLevelMenu::create() {
    auto* menu = new QelPuzzleLevelMenu();
    menu->autorelease();
    return menu;
}

QelPuzzleLevelMenu::QelPuzzleLevelMenu() : QelPuzzleListMenu(SCENE_LEVEL_MENU, SCENE_MAIN_MENU, true) {}

void QelPuzzleLevelMenu::addUI() {
    // The two buttons and the scroll view must exist before loadLevelBtns, which reads the view's
    // width and may switch the buttons off.
    addSlideMenuBtn(kSlideMenuTouchFactors);
    addBackBtn(kBackTouchFactors);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addScrollView(engine::Size(visible.width, visible.height * kListHeightShare), engine::Vec2::ZERO);
    loadLevelBtns();
}

void QelPuzzleLevelMenu::loadLevelBtns() {
    QelPuzzleGameManager& manager = game();
    engine::Node* container = engine::Node::create();
    // Lets a fade of the container reach the buttons and dividers inside it.
    container->setCascadeOpacityEnabled(true);
    const int levels = QelPuzzleLevelManager::create()->getLevelCount();
    const float viewWidth = scrollView_->getViewSize().width;
    // Keeps the height from the last button made and sizes the whole content with it, so the level
    // buttons need equal heights. Without levels it stays 0.
    float rowHeight = 0.0f;
    for (int level = 1; level <= levels; ++level) {
        QelPuzzleCustomButton* button =
            makeListButton(level, !manager.isLevelUnlocked(level), manager.isLevelCompleted(level), kNumberSize,
                           [this](QelPuzzleCustomButton* pressed) { return levelBtnAction(pressed); });
        button->setButtonTouchArea(kLevelTouchFactors);
        container->addChild(button);
        rowHeight = button->getContentSize().height * kRowFactor;
        // Counts rows from the bottom, as y grows upwards: with 12 levels, level 1 is at 12.5 rows
        // and level 12 at 1.5.
        const float y = static_cast<float>(levels - level + 1.5) * rowHeight;
        button->setPosition(viewWidth * 0.5f, y);
        const int stars = QelPuzzleMenuLayout::levelStarCount(level);
        // In a view 640 wide, the right divider runs from 454.4 to 633.6 and the left one from 6.4
        // to 185.6. Order -1 draws both behind the buttons.
        container->addChild(createRightLevelRateVeiw(engine::Vec2(viewWidth * (1.0f - kDividerEdgeShare), y), stars), -1);
        container->addChild(createLeftLevelRateVeiw(engine::Vec2(viewWidth * kDividerEdgeShare, y), stars), -1);
    }
    scrollView_->setContainer(container);
    scrollView_->setContentSize(engine::Size(viewWidth, (static_cast<float>(levels) + kExtraRows) * rowHeight));
    openListAt(QelPuzzleUserDefaultManager::create()->getIntForKey(QelPuzzleStoredKeys::kLastPlayedLevel));

    if (!manager.getNeedLevelAnimation()) {
        // Only the level buttons need this; the back and side menu buttons were not switched off
        // on this path.
        enableLevelBtns();
        return;
    }
    // Stops presses while the unlock plays. Each way out below has to lead to enableAllBtn, or the
    // menu would stay dead.
    disableAllBtn();
    QelPuzzleCustomButton* unlocked = getListButton(manager.getCurrentLevel());
    if (unlocked == nullptr) {
        engine::Log::format("QelPuzzleLevelMenu: no button for level %d to play the unlock on",
                            manager.getCurrentLevel());
        enableAllBtn();
        return;
    }
    // The sequence runs its steps in order, so the buttons come back only after the last frame.
    unlocked->addParentAnimation(engine::Sequence::create(
        manager.getSpriteAnimation(kUnlockAnimationPrefix, 1, kUnlockFrames, kUnlockFrameTime),
        engine::CallFunc::create([this] { enableAllBtn(); })));
}

engine::Node* QelPuzzleLevelMenu::createLeftLevelRateVeiw(const engine::Vec2& position, int stars) {
    return createLevelRateView(position, stars, false);
}

engine::Node* QelPuzzleLevelMenu::createRightLevelRateVeiw(const engine::Vec2& position, int stars) {
    return createLevelRateView(position, stars, true);
}

engine::Node* QelPuzzleLevelMenu::createLevelRateView(const engine::Vec2& position, int stars, bool rightEnd) {
    engine::Sprite* divider = engine::Sprite::create(kDividerImage);
    // The anchor is the divider's outer end, so stretching it grows it inwards from the given
    // position.
    divider->setAnchorPoint(rightEnd ? engine::Vec2(1.0f, 0.0f) : engine::Vec2::ZERO);
    const float dividerWidth = divider->getContentSize().width;
    // A zero-width image would divide by zero; it keeps its scale of 1 instead.
    if (dividerWidth > 0.0f) {
        // Stretches the width only: in a view 640 wide, an image of 320 gets 179.2 ÷ 320 = 0.56.
        divider->setScaleX(scrollView_->getViewSize().width * kDividerWidthShare / dividerWidth);
    }
    divider->setPosition(position);
    divider->setCascadeOpacityEnabled(true);
    for (int k = 0; k < stars; ++k) {
        engine::Sprite* star = engine::Sprite::create(kStarImage);
        star->setAnchorPoint(engine::Vec2::ZERO);
        // Stars are children of the divider and inherit its stretch. Dividing by it cancels that:
        // at 0.56 the star's own scale is about 1.43, and it shows at 0.8 in both directions.
        star->setScale(kStarScale / divider->getScaleX(), kStarScale / divider->getScaleY());
        // Measured in the divider's unstretched coordinates; on screen, a star 30 wide takes a
        // step of 1.12 × 30 × 0.8 = 26.88.
        const float step = kStarSpacing * star->getContentSize().width * star->getScaleX();
        // Stars are placed by their left edge, so on the right the first starts one full step
        // inside the end and the others follow leftwards. On the left they run from 0 to the
        // right.
        const float x = rightEnd ? dividerWidth - static_cast<float>(k + 1) * step : static_cast<float>(k) * step;
        star->setPosition(x, kStarLift * star->getContentSize().height);
        divider->addChild(star);
    }
    return divider;
}

void QelPuzzleLevelMenu::enableAllBtn() {
    // Also the end of the unlock animation; it relies on the back and side menu buttons made in
    // addUI.
    enableLevelBtns();
    backBtn_->setUserInteractionEnable(true);
    slideMenuBtn_->setUserInteractionEnable(true);
}

void QelPuzzleLevelMenu::disableAllBtn() {
    disableLevelBtns();
    backBtn_->setUserInteractionEnable(false);
    slideMenuBtn_->setUserInteractionEnable(false);
}

bool QelPuzzleLevelMenu::levelBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleMenuTutorial::remove(this);
    // Keeps the list still while the screen is being left, both under the finger and from a scroll
    // already running.
    scrollView_->setTouchEnabled(false);
    scrollView_->stopAnimatedContentOffset();
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    // The level is the tag less the tag base, and it is stored before the stage menu is requested.
    game().setCurrentLevel(button->getTag() - QelPuzzleMenuLayout::kButtonTagBase);
    QelPuzzleScene::create()->loadNextScene(SCENE_STAGE_MENU);
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleLevelMenu::isListItemUnlocked(int number) {
    return game().isLevelUnlocked(number);
}

void QelPuzzleLevelMenu::showTutorialStep() {
    // The step points at the button of level 1 and is left out when the list has none.
    if (QelPuzzleCustomButton* first = getListButton(1)) {
        QelPuzzleMenuTutorial::show(this, first, kTutorialStep);
    }
}
