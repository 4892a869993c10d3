// The level and stage menus on a running scene: opening offsets, which buttons react, the unlock
// animation, pauses and the first-run hooks.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleLevelMenu.h"
#include "src/menus/QelPuzzleMainMenu.h"
#include "src/menus/QelPuzzleStageMenu.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace {

namespace keys = QelPuzzleStoredKeys;

class ListMenuTest : public ScreenTest {
protected:
    // Stored values are written before the start, as a previous run would have left them.
    void startAtMainMenu(bool tutorial = false) {
        // The flag is written on every start, so no test depends on its default. With false, the
        // first-run message stays out of the way.
        storeBool(keys::kNeedsTutorial, tutorial);
        start();
        showFirstScreen();
    }

    // The screen on display, which must be of that class (the test fails with an exception otherwise).
    template <class Menu>
    Menu& current() {
        // The helper returns a reference, so it cannot use ASSERT, which needs a void function.
        // Throwing stops the test at once instead of letting it go on with a null menu.
        auto* menu = dynamic_cast<Menu*>(scene().getCurrentScene());
        if (menu == nullptr) {
            throw std::logic_error("the screen on display is not the one expected");
        }
        return *menu;
    }
    QelPuzzleLevelMenu& levelMenu() { return current<QelPuzzleLevelMenu>(); }
    QelPuzzleStageMenu& stageMenu() { return current<QelPuzzleStageMenu>(); }

    // The container's y offset that puts `share` of `button` inside the window's top edge.
    static float offsetShowingShareAtTop(QelPuzzleScrollView* view, QelPuzzleCustomButton* button, float share) {
        // Works out where the button's centre must lie in the view, then subtracts its place in
        // the container. With a view 1000 high, a button 200 high and a share of 0.36, the centre
        // goes to 1000 - 72 + 100 = 1028. The lower edge is then at 928, which leaves 72 of the
        // 200 inside. For a button at y 1500 the offset is 1028 - 1500 = -472. This holds as long
        // as the button's position is its centre.
        const float height = button->getContentSize().height;
        const float centre = view->getViewSize().height - share * height + 0.5f * height;
        return centre - button->getPositionY();
    }
};

TEST_F(ListMenuTest, LevelListOpensCentredOnTheLastPlayedLevelWithinItsEnds) {
    struct Case {
        int lastPlayed;
        const char* expected;  // "top", "bottom" or "centred"
    };
    // Level 6 has room on both sides and can be centred. Centring level 1 or 12 would pull the
    // list past its end, so the offset stops there. 0 stands for a stored value that names no
    // level and opens at the top as well.
    const Case cases[] = {{0, "top"}, {1, "top"}, {12, "bottom"}, {6, "centred"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPlayed);
        // Each case needs a game of its own, because the stored level has to be there before the
        // start. Google Test has already called SetUp once and will call TearDown once more at the
        // end, so calling them in this order keeps the pairs matched.
        TearDown();
        SetUp();
        storeInt(keys::kLastPlayedLevel, c.lastPlayed);
        startAtMainMenu();
        goTo(SCENE_LEVEL_MENU);
        QelPuzzleScrollView* view = levelMenu().getScrollView();
        const float offset = view->getContentOffset().y;
        const std::string expected = c.expected;
        if (expected == "top") {
            // The top of the list belongs to the smallest y offset and the bottom to the largest,
            // since raising the offset moves the content up.
            EXPECT_FLOAT_EQ(offset, view->minContainerOffset().y);
            EXPECT_TRUE(view->isNodeVisible(levelMenu().getListButton(1)));
        } else if (expected == "bottom") {
            EXPECT_FLOAT_EQ(offset, view->maxContainerOffset().y);
        } else {
            const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
            // Centred means that offset plus button position equals half the visible height. With
            // a visible height of 1000 and a button at y 700 the offset is -200. The measure is
            // the screen's visible height, not the view's own.
            EXPECT_FLOAT_EQ(offset, visibleHeight * 0.5f - levelMenu().getListButton(c.lastPlayed)->getPositionY());
        }
    }
}

TEST_F(ListMenuTest, StageGridOpensCentredOnTheLastPlayedStageWithinItsEnds) {
    struct Case {
        int lastPlayed;
        const char* expected;
    };
    // Level 3 has 100 stages, so 100 is the last one and 50 lies well inside the grid. Stage 2 is
    // too near the top to be centred.
    const Case cases[] = {{0, "top"}, {2, "top"}, {100, "bottom"}, {50, "centred"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPlayed);
        TearDown();
        SetUp();
        // The last played stage is stored per level, so the level in this key must match the one
        // made current below.
        storeInt(keys::lastPlayedStage(3), c.lastPlayed);
        startAtMainMenu();
        // The level has to be chosen before the stage menu opens, because the menu builds its grid
        // for the current level.
        game().setCurrentLevel(3);
        goTo(SCENE_STAGE_MENU);
        QelPuzzleScrollView* view = stageMenu().getScrollView();
        const float offset = view->getContentOffset().y;
        const std::string expected = c.expected;
        if (expected == "top") {
            EXPECT_FLOAT_EQ(offset, view->minContainerOffset().y);
        } else if (expected == "bottom") {
            EXPECT_FLOAT_EQ(offset, view->maxContainerOffset().y);
        } else {
            const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
            EXPECT_FLOAT_EQ(offset, visibleHeight * 0.5f - stageMenu().getListButton(c.lastPlayed)->getPositionY());
        }
    }
}

TEST_F(ListMenuTest, StageGridsOf50And100StagesShareTheirColumns) {
    startAtMainMenu();
    // Opens the stage menu for one level and returns plain copies of what it shows. It then goes
    // back to the level menu, so that the next call opens a new stage menu for its own level. The
    // menu pointer is not used after that change of scene.
    const auto layoutOf = [this](int level) {
        game().setCurrentLevel(level);
        goTo(SCENE_STAGE_MENU);
        QelPuzzleStageMenu* menu = &stageMenu();
        std::vector<float> firstRow;
        for (int stage = 1; stage <= 5; ++stage) {
            firstRow.push_back(menu->getListButton(stage)->getPositionX());
        }
        // The number of children serves as the number of the last stage, which works only while
        // the container holds nothing but stage buttons. The label of that button is returned too,
        // so a stray child or a wrong numbering shows up in the checks.
        const auto count = menu->getScrollView()->getContainer()->getChildrenCount();
        const std::string lastNumber = menu->getListButton(static_cast<int>(count))->getChildLabel(1)->getString();
        goTo(SCENE_LEVEL_MENU);
        return std::make_tuple(firstRow, count, lastNumber);
    };
    const auto [fiftyRow, fiftyCount, fiftyLast] = layoutOf(1);
    const auto [hundredRow, hundredCount, hundredLast] = layoutOf(3);
    EXPECT_EQ(fiftyCount, 50u);
    EXPECT_EQ(fiftyLast, "50");
    EXPECT_EQ(hundredCount, 100u);
    EXPECT_EQ(hundredLast, "100");
    // The positions are compared exactly, not within a tolerance: both grids must place the first
    // five buttons at the same x.
    EXPECT_EQ(fiftyRow, hundredRow);
    // Guards the comparison above, which would also pass if all the buttons sat on one spot.
    EXPECT_LT(fiftyRow.front(), fiftyRow.back());
}

TEST_F(ListMenuTest, LevelButtonReactsOnlyWhenUnlockedAndMoreThan35PercentInside) {
    storeBool(keys::levelUnlocked(2), true);
    startAtMainMenu();
    goTo(SCENE_LEVEL_MENU);
    QelPuzzleLevelMenu* menu = &levelMenu();
    QelPuzzleScrollView* view = menu->getScrollView();
    QelPuzzleCustomButton* first = menu->getListButton(1);
    // Level 1 is open without any stored flag, level 2 through the flag written before the start,
    // and level 3 not at all.
    EXPECT_TRUE(first->getUserInteractionEnable());
    EXPECT_TRUE(menu->getListButton(2)->getUserInteractionEnable());
    EXPECT_FALSE(menu->getListButton(3)->getUserInteractionEnable()) << "locked";

    // The shares 0.34 and 0.36 lie just on either side of the limit of 0.35. No frames run between
    // moving the list and reading the button, so setContentOffset itself must bring the buttons up
    // to date.
    view->setContentOffset(engine::Vec2(0.0f, offsetShowingShareAtTop(view, first, 0.34f)));
    EXPECT_FALSE(first->getUserInteractionEnable());
    view->setContentOffset(engine::Vec2(0.0f, offsetShowingShareAtTop(view, first, 0.36f)));
    EXPECT_TRUE(first->getUserInteractionEnable());
}

TEST_F(ListMenuTest, LockedButtonsNeverReactNotEvenWithPressFeedback) {
    startAtMainMenu();
    goTo(SCENE_LEVEL_MENU);
    QelPuzzleCustomButton* locked = levelMenu().getListButton(2);
    // Makes sure the button is off because it is locked and not because it is out of view, which
    // would switch it off as well.
    ASSERT_TRUE(levelMenu().getScrollView()->isNodeVisible(locked));
    driver().touchDown(worldCentre(locked));
    runFor(0.1);
    // True means not pressed. An open button already shows its press after 0.05 s, as the drag
    // test below checks, so 0.1 s is long enough for a wrong reaction to appear.
    EXPECT_TRUE(locked->getNormalBtnState());
    driver().touchUp(worldCentre(locked));
    runFor(1.0);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU);
    EXPECT_FALSE(locked->getUserInteractionEnable());

    // Coming to rest again switches on only what is open.
    const engine::Vec2 middle = worldCentre(levelMenu().getScrollView());
    // The drag and the second that follows take the list through moving and coming to rest, which
    // is when buttons are switched on again. A locked one must be passed over.
    driver().drag(middle, middle + engine::Vec2(0.0f, 60.0f), 10);
    runFor(1.0);
    EXPECT_FALSE(locked->getUserInteractionEnable());
}

TEST_F(ListMenuTest, DraggingTheListDropsTheButtonsPressAndRestoresThemAtRest) {
    startAtMainMenu();
    goTo(SCENE_LEVEL_MENU);
    QelPuzzleCustomButton* first = levelMenu().getListButton(1);
    const engine::Vec2 start = worldCentre(first);
    driver().touchDown(start);
    runFor(0.05);
    EXPECT_FALSE(first->getNormalBtnState()) << "pressed";
    // Past the top end: the list follows at a third of the finger and springs back after release.
    for (int step = 1; step <= 6; ++step) {
        // Each move gets a frame of its own, so the list sees a finger travelling 60 points down
        // in steps of 10 and not one jump.
        driver().touchMove(start - engine::Vec2(0.0f, 10.0f * static_cast<float>(step)));
        driver().advanceFrames(1);
    }
    EXPECT_TRUE(first->getNormalBtnState()) << "the drag took the finger";
    // Released at the point of the last move, so letting go adds no further movement.
    driver().touchUp(start - engine::Vec2(0.0f, 60.0f));
    runFor(1.0);
    EXPECT_FLOAT_EQ(levelMenu().getScrollView()->getContentOffset().y,
                    levelMenu().getScrollView()->minContainerOffset().y);
    EXPECT_TRUE(first->getUserInteractionEnable());
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU) << "a drag is no tap";

    // The same button must work normally after the drag: a dropped press may not leave it dead.
    tap(first);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
    EXPECT_EQ(game().getCurrentLevel(), 1);
}

TEST_F(ListMenuTest, UnlockAnimationKeepsEveryButtonOffUntilItEnds) {
    startAtMainMenu();
    // The last stage of level 1 was just solved.
    game().setCurrentLevel(1);
    // Level 1 has 50 stages, so there is no next stage in it. checkForNextStage then returns
    // false, makes level 2 current and asks for the unlock animation, and the lines below make
    // sure of all three before the menu opens.
    game().setCurrentStage(50);
    ASSERT_FALSE(game().checkForNextStage());
    ASSERT_TRUE(game().getNeedLevelAnimation());
    ASSERT_EQ(game().getCurrentLevel(), 2);

    goTo(SCENE_LEVEL_MENU);
    QelPuzzleLevelMenu* menu = &levelMenu();
    QelPuzzleCustomButton* unlocked = menu->getListButton(2);
    EXPECT_FALSE(unlocked->getUserInteractionEnable());
    EXPECT_FALSE(menu->getListButton(1)->getUserInteractionEnable());
    // Tries the back button, the new level and the slide menu button while the animation runs.
    // None of these taps may lead away from the level menu.
    tap(menu->getBackBtn());
    tap(unlocked);
    tap(menu->getSlideMenuBtn());
    runFor(0.5);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU);

    // 65 frames of 0.03 s from the menu's arrival, 0.54 s after the change began: until about 2.5 s.
    runFor(0.3);
    // The animation lasts 65 * 0.03 = 1.95 s, which with the 0.54 s before it ends at 2.49 s. This
    // check falls before that moment and the next one, 0.5 s later, after it. The time spent in
    // goTo and the three taps counts too, so a change to any of them can move both checks to the
    // same side.
    EXPECT_FALSE(unlocked->getUserInteractionEnable());
    runFor(0.5);
    EXPECT_TRUE(unlocked->getUserInteractionEnable());
    EXPECT_TRUE(menu->getBackBtn()->getUserInteractionEnable());
    EXPECT_TRUE(menu->getSlideMenuBtn()->getUserInteractionEnable());
    tap(unlocked);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
    EXPECT_EQ(game().getCurrentLevel(), 2);
    // The request for the animation must be gone by now, or the level menu would play it again on
    // the next visit.
    EXPECT_FALSE(game().getNeedLevelAnimation());
}

TEST_F(ListMenuTest, APopupStopsTheListScrollingUntilItHasGone) {
    startAtMainMenu();
    goTo(SCENE_LEVEL_MENU);
    QelPuzzleScrollView* view = levelMenu().getScrollView();
    popups().showPopup(POPUP_GAME_EXIT);
    // Read without running a frame: the list has to stop as soon as the popup is asked for, not
    // when it has finished appearing.
    EXPECT_FALSE(view->isTouchEnabled());
    // Gives the popup time to come in before it is removed. The 0.2 s after the removal let it
    // leave, since scrolling comes back only once it has gone.
    runFor(0.35);
    popups().removePopup(true);
    runFor(0.2);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_FALSE(game().getGamePaused());
}

TEST_F(ListMenuTest, StageButtonsOpenOnlyUnlockedStagesAndClearTheFirstStageOfTheSession) {
    startAtMainMenu();
    // Written after the start, unlike most stored values here, but still before the stage menu
    // opens, which is early enough for its buttons. The key names level 1, stage 2.
    storeBool(keys::stageUnlocked(1, 2), true);
    game().setCurrentLevel(1);
    goTo(SCENE_STAGE_MENU);
    QelPuzzleStageMenu* menu = &stageMenu();
    EXPECT_FALSE(menu->getListButton(3)->getUserInteractionEnable());
    tap(menu->getListButton(3));
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
    // The flag is checked after the useless tap on a locked stage and again after a real one, so
    // that only opening a stage clears it.
    EXPECT_TRUE(game().getFirstStageOfTheSession());

    tap(menu->getListButton(2));
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_GAMEPLAY);
    EXPECT_EQ(game().getCurrentStage(), 2);
    EXPECT_FALSE(game().getFirstStageOfTheSession());
}

TEST_F(ListMenuTest, StageTitleNamesTheLevelAndSitsLowerOnTallScreens) {
    struct Case {
        engine::Size frame;
        float heightShare;
    };
    // The two frames have height to width ratios of 1.6 and about 2.17. On the taller one the
    // title moves from 95 to 93.5 percent of the screen height.
    const Case cases[] = {{{640.0f, 1024.0f}, 0.95f}, {{1080.0f, 2340.0f}, 0.935f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.height);
        TearDown();
        SetUp();
        // startAtMainMenu takes no frame size, so its steps are repeated here with the flag stored
        // by hand.
        storeBool(keys::kNeedsTutorial, false);
        start(c.frame);
        showFirstScreen();
        game().setCurrentLevel(3);
        goTo(SCENE_STAGE_MENU);
        const engine::Label* title = nullptr;
        // Looks only at the menu's direct children, so the labels inside its buttons are not
        // found. There is no break: with several labels the last would win, so the check on the
        // text also confirms that the right one was picked.
        for (engine::Node* child : stageMenu().getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                title = label;
            }
        }
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "LEVEL - 3");
        EXPECT_FLOAT_EQ(title->getPositionY(), game().getScreenPosition(0.5f, c.heightShare).y);
    }
}

// Records what the menus ask of the first-run overlay.
class RecordingOverlay : public engine::Layer, public QelPuzzleTutorialOverlay {
public:
    // The records are static because each menu makes an overlay of its own and the test wants the
    // steps of them all. They also outlive a test, so whoever reads them must clear them first.
    static std::vector<int>& steps() {
        static std::vector<int> shown;
        return shown;
    }
    static int& arrows() {
        static int count = 0;
        return count;
    }
    // The overlay is autoreleased, so it stays alive only if a parent takes it as a child. The tag
    // is how a test finds it, or finds that it has gone.
    static RecordingOverlay* create() {
        auto* overlay = new RecordingOverlay();
        overlay->autorelease();
        overlay->setTag(kOverlayTag);
        return overlay;
    }
    engine::Node* getOverlayNode() override { return this; }
    void addTransprantLayer(engine::Node*) override {}
    // Keeps the index and drops the callback, which is therefore never called: nothing in these
    // tests may wait for it.
    void addTutorialContent(int contentIndex, std::function<void()>) override { steps().push_back(contentIndex); }
    void addArrow(const engine::Vec2&, float, const engine::Vec2&, const engine::Vec2&) override { ++arrows(); }
    void resetUI() override {}
    // One of the few calls here with a real effect. Tests check that the overlay has left its
    // menu, so it must come off its parent.
    void removeTutorial() override { removeFromParent(); }
    engine::Size getDisplaySize() override { return {}; }
    void setDisplayPosition(const engine::Vec2&) override {}
    engine::Size getArrowSize() override { return {}; }
};

// A flick while the level menu comes in used to leave its one button off screen and off: stuck.
TEST_F(ListMenuTest, FirstRunMessageFindsTheListWhereItOpenedWhateverAFingerDidMeanwhile) {
    QelPuzzleTutorialOverlay::setMaker([] { return RecordingOverlay::create(); });
    startAtMainMenu(true);
    tap(current<QelPuzzleMainMenu>().getPlayBtn());
    // Until the level menu is on display and coming in.
    const auto levelMenuShows = [this] { return dynamic_cast<QelPuzzleLevelMenu*>(scene().getCurrentScene()); };
    // Goes frame by frame to catch the menu while it is still coming in. The limit of 60 frames
    // keeps a failure from looping for ever; levelMenu() then throws if the menu never came.
    for (int frame = 0; frame < 60 && levelMenuShows() == nullptr; ++frame) {
        driver().advanceFrames(1);
    }
    ASSERT_TRUE(game().getGamePaused()) << "still coming in";
    QelPuzzleScrollView* list = levelMenu().getScrollView();
    const float opened = list->getContentOffset().y;
    driver().drag(engine::Vec2(320, 300), engine::Vec2(320, 900), 3);
    // Without this the test would prove nothing: a list that never moved would also be found where
    // it opened.
    ASSERT_NE(list->getContentOffset().y, opened) << "the flick moved the list";
    runFor(1.3);

    QelPuzzleCustomButton* firstLevel = levelMenu().getListButton(1);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, opened);
    EXPECT_TRUE(firstLevel->getUserInteractionEnable());
    // An enabled button is not enough, since the player must also be able to reach it: its centre
    // has to be on the screen.
    EXPECT_TRUE(game().getScreenRect().containsPoint(worldCentre(firstLevel)));
    tap(firstLevel);
    runFor(1.3);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
}

TEST_F(ListMenuTest, FirstRunLiftsEachMenusOneButtonAboveItsMessage) {
    // The test above uses the same static records, so they start from empty here whatever ran
    // before.
    RecordingOverlay::steps().clear();
    RecordingOverlay::arrows() = 0;
    QelPuzzleTutorialOverlay::setMaker([] { return RecordingOverlay::create(); });
    startAtMainMenu(true);

    QelPuzzleMainMenu* main = &current<QelPuzzleMainMenu>();
    EXPECT_EQ(main->getPlayBtn()->getLocalZOrder(), 301);
    ASSERT_NE(main->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag), nullptr);
    tap(main->getPlayBtn());
    EXPECT_EQ(main->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag), nullptr);
    runFor(1.3);

    QelPuzzleLevelMenu* levels = &levelMenu();
    QelPuzzleCustomButton* firstLevel = levels->getListButton(1);
    // A local z order only sorts children of the same parent. Inside the list's container the
    // button could not rise above a message on the menu, so it has to become the menu's own child,
    // where 301 takes effect.
    EXPECT_EQ(firstLevel->getParent(), levels) << "out of the list, onto the menu";
    EXPECT_EQ(firstLevel->getLocalZOrder(), 301);
    // With the back button hidden and the list held still, the lifted button is what remains to
    // tap.
    EXPECT_FALSE(levels->getBackBtn()->isVisible());
    EXPECT_FALSE(levels->getScrollView()->isTouchEnabled());
    tap(firstLevel);
    runFor(1.3);

    QelPuzzleStageMenu* stages = &stageMenu();
    EXPECT_EQ(stages->getListButton(1)->getParent(), stages);
    // One step for each menu, in the order they were visited. A menu that showed its message twice
    // would add an entry and fail here.
    EXPECT_EQ(RecordingOverlay::steps(), std::vector<int>({1, 2, 3}));
    // Two arrows for the main menu, two for the level menu and one for the stage menu. Only the
    // total of 5 is checked, not how it is shared out.
    EXPECT_EQ(RecordingOverlay::arrows(), 2 + 2 + 1);
    // The button must still open its stage after being moved out of the grid.
    tap(stages->getListButton(1));
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_GAMEPLAY);
}

}  // namespace
