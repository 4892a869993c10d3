// The screen base as the puzzle screen uses it: the side step for the slide menu, a tap closing
// that menu, and the back key reaching only the screen on display.
#include "GameplayTestFixture.h"

#include "engine/events/KeyCode.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using engine::Vec2;

// Plays the puzzle screen through taps, key presses and stepped time, then reads back its
// position, its locks and the popup on display. A test launches the game, opens a puzzle and only
// then touches the screen. Tap points are converted to world space at the moment of the tap,
// because the screen and its buttons move with the slide menu. The game's pause flag decides
// whether a tap or the back key is heard.
class ScreenBaseTest : public GameplayTest {
protected:
    void tapButton(QelPuzzleCustomButton* button) {
        driver().tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
};

TEST_F(ScreenBaseTest, TheScreenStepsPastTheMenuWidthBouncesBackAndReturnsToTheOrigin) {
    launch({.slideMenu = true});
    openPuzzle(stage({"3 5"}));
    QelPuzzleGameplayMenu& screen = menu();
    tapButton(screen.getSlideMenuButton());
    EXPECT_TRUE(scene().isSlideMenuVisible());
    // Pieces and the hint button are off while the menu is open.
    EXPECT_FALSE(layer().getUserInteraction());
    EXPECT_FALSE(screen.getHintBtn()->getUserInteractionEnable());
    // The tap ends with one frame already run.
    driver().advanceSeconds(0.2 - 1.0 / 60.0);
    // 0.2 s after the tap the screen is farthest out, 1.2 menu widths to the left; 0.1 s later it
    // rests at 1.05 widths.
    EXPECT_NEAR(screen.getPositionX(), -1.2f * kSlideMenuWidth, 0.5f);
    driver().advanceSeconds(0.1);
    EXPECT_NEAR(screen.getPositionX(), -1.05f * kSlideMenuWidth, 0.5f);
    EXPECT_TRUE(screen.getSlideMenuButton()->getUserInteractionEnable());

    tapButton(screen.getSlideMenuButton());
    EXPECT_FALSE(scene().isSlideMenuVisible());
    driver().advanceSeconds(0.15 - 1.0 / 60.0);
    EXPECT_NEAR(screen.getPositionX(), 0.0f, 0.01f);
    driver().advanceSeconds(0.25);
    // The screen is home after 0.15 s, but input returns later: still locked 0.4 s after the tap,
    // free again at 0.5 s.
    EXPECT_FALSE(layer().getUserInteraction());
    driver().advanceSeconds(0.1);
    EXPECT_TRUE(layer().getUserInteraction());
    EXPECT_TRUE(screen.getHintBtn()->getUserInteractionEnable());
}

TEST_F(ScreenBaseTest, ATapOnTheScreenClosesTheSlideMenuUnlessTheGameIsPaused) {
    launch({.slideMenu = true});
    openPuzzle(stage({"3 5"}));
    tapButton(menu().getSlideMenuButton());
    // Longer than the 0.3 s opening move, so the screen stands still when the tap point is worked
    // out.
    driver().advanceSeconds(0.4);
    const Vec2 emptySpot = menu().convertToWorldSpace(Vec2(300, 40));
    game().setGamePaused(true);
    driver().tap(emptySpot);
    EXPECT_TRUE(scene().isSlideMenuVisible());
    game().setGamePaused(false);
    driver().tap(emptySpot);
    EXPECT_FALSE(scene().isSlideMenuVisible());
}

TEST_F(ScreenBaseTest, TheBackKeyAsksBeforeLeavingButNotWhileTheGameIsPaused) {
    launch();
    openPuzzle(stage({"3 5"}));
    game().setGamePaused(true);
    driver().keyTap(engine::KeyCode::Back);
    EXPECT_EQ(QelPuzzlePopupManager::create()->getCurrentPopUpType(), POPUP_NONE);
    game().setGamePaused(false);
    driver().advanceSeconds(0.4);
    driver().keyTap(engine::KeyCode::Back);
    EXPECT_EQ(QelPuzzlePopupManager::create()->getCurrentPopUpType(), POPUP_GAME_EXIT);
}

TEST_F(ScreenBaseTest, ALeavingScreenNoLongerHearsTheBackKey) {
    launch();
    openPuzzle(stage({"3 5"}));
    scene().loadNextScene(SCENE_LEVEL_MENU);
    EXPECT_TRUE(game().getGamePaused());
    // Leaving pauses the game, and a pause by itself silences the back key. Clearing it leaves the
    // departure as the only reason for no popup.
    game().setGamePaused(false);
    driver().keyTap(engine::KeyCode::Back);
    EXPECT_EQ(QelPuzzlePopupManager::create()->getCurrentPopUpType(), POPUP_NONE);
}

}  // namespace
