// The popup manager's show, remove, put-aside and bring-back sequences, callbacks, pause, backdrop and
// loading overlay; the popup base's title; the game-exit and quit-warning popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"

namespace {

// Long enough for a scale entry (0.3 s) or exit (0.15 s) to finish.
constexpr double kEntry = 0.35;
// Leaves 0.05 s beyond the exit animation, as kEntry does beyond the entry. Where one popup must
// leave before the next comes in, the tests wait for the sum of both, 0.55 s.
constexpr double kExit = 0.2;

// A popup with nothing but a title, for the title rules.
class TitlePopup : public QelPuzzlePopupBase {
public:
    // initBase runs in this body, after text_ and size_ are set, because addUIDetails reads both
    // to build the title. By then the virtual calls reach this class's overrides, so the title
    // label exists as soon as the constructor returns.
    TitlePopup(std::string text, float size) : text_(std::move(text)), size_(size) { initBase(POPUP_NETWORK_ERROR); }
    void setScaleBasedOnParent() override { fitPanel(0.75); }
    void addUIDetails() override { addTitle(text_, size_, engine::Vec2(0.5f, 0.86f)); }

private:
    std::string text_;
    float size_;
};

// The popup's button with label `text`.
QelPuzzleCustomButton* buttonLabelled(QelPuzzlePopupBase* popup, const std::string& text) {
    // Looks through the popup's direct children only and returns null when none matches, so
    // callers assert the result before tapping. The match is exact: "Yes" does not find the button
    // labelled "Yes, Leave".
    for (engine::Node* child : popup->getChildren()) {
        auto* button = dynamic_cast<QelPuzzleCustomButton*>(child);
        if (button != nullptr && button->getChildLabel(1) != nullptr && button->getChildLabel(1)->getString() == text) {
            return button;
        }
    }
    return nullptr;
}

// One entry for each button, in child order. Comparing the result with a two-element vector
// therefore checks the number of buttons as well as whether they take touches.
std::vector<bool> buttonStates(QelPuzzlePopupBase* popup) {
    std::vector<bool> states;
    for (engine::Node* child : popup->getChildren()) {
        if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child)) {
            states.push_back(button->getUserInteractionEnable());
        }
    }
    return states;
}

class PopupManagerTest : public ScreenTest {
protected:
    // The tutorial flag is stored before start(), so the game already finds it off when it comes
    // up.
    void SetUp() override {
        ScreenTest::SetUp();
        storeBool(QelPuzzleStoredKeys::kNeedsTutorial, false);
        start();
    }
};

TEST_F(PopupManagerTest, ShowPausesAndWaitsForTheEntryRemoveRunsTheCallbackOnceAndResumes) {
    int appeared = 0;
    int firstDisappeared = 0;
    int disappeared = 0;
    // Set before showPopup, so it belongs to the popup about to open; compare the put-aside test,
    // where a callback set later goes with the popup already up.
    popups().setPopupCallback(POPUP_CB_APPEARED, [&] { ++appeared; });
    popups().showPopup(POPUP_GAME_EXIT);
    QelPuzzlePopupBase* popup = popups().getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(game().getGamePaused());
    EXPECT_EQ(game().getCurrentPopupType(), POPUP_GAME_EXIT);
    EXPECT_TRUE(popups().isVisible());
    // The popup is current and the game paused as soon as showPopup returns, but both buttons stay
    // off until the entry has finished.
    EXPECT_EQ(buttonStates(popup), std::vector<bool>({false, false}));

    // Still appearing: nothing to remove yet.
    popups().removePopup(true);
    runFor(kEntry);
    // The early removal was dropped, not queued: otherwise the popup would have begun to leave
    // once its entry ended.
    EXPECT_EQ(popups().getCurrentPopup(), popup);
    EXPECT_TRUE(popups().getHasPopupAppeared());
    EXPECT_EQ(buttonStates(popup), std::vector<bool>({true, true}));
    EXPECT_EQ(appeared, 1);

    // Only the last function set for a moment is kept.
    popups().setPopupCallback(POPUP_CB_DISAPPEARED, [&] { ++firstDisappeared; });
    popups().setPopupCallback(POPUP_CB_DISAPPEARED, [&] { ++disappeared; });
    popups().removePopup(true);
    // A second request while the popup is already leaving must change nothing; the count of 1
    // below would be 2 if each request ran the callback.
    popups().removePopup(true);
    // The pause lasts through the exit animation and is lifted when the popup has gone, not when
    // its removal is requested.
    EXPECT_TRUE(game().getGamePaused());
    runFor(kExit);
    EXPECT_EQ(disappeared, 1);
    EXPECT_EQ(firstDisappeared, 0);
    EXPECT_EQ(appeared, 1);
    EXPECT_FALSE(popups().isVisible());
    EXPECT_EQ(popups().getCurrentPopup(), nullptr);
    EXPECT_FALSE(game().getGamePaused());
    EXPECT_EQ(game().getCurrentPopupType(), POPUP_NONE);
    EXPECT_EQ(popups().getChildrenCount(), 1u) << "only the backdrop is left";
}

TEST_F(PopupManagerTest, PutAsidePopupComesBackAsANewInstanceWithItsCallbacks) {
    int appeared = 0;
    int gameExitGone = 0;
    popups().setPopupCallback(POPUP_CB_APPEARED, [&] { ++appeared; });
    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    // Held, so that a new popup cannot take its address.
    const engine::RefPtr<QelPuzzlePopupBase> first(popups().getCurrentPopup());
    // Set while the game-exit popup is up, so it is that popup's callback and must survive the
    // time it spends put aside.
    popups().setPopupCallback(POPUP_CB_DISAPPEARED, [&] { ++gameExitGone; });
    // Registered once the game-exit popup is up, so it is put aside with it.
    int lateAppeared = 0;
    popups().setPopupCallback(POPUP_CB_APPEARED, [&] { ++lateAppeared; });

    // Puts the current popup aside and shows the warning in its place, so the wait covers an exit
    // followed by an entry.
    popups().addRelationship(POPUP_EXIT_WARNING, false);
    runFor(kExit + kEntry);
    ASSERT_NE(popups().getCurrentPopup(), nullptr);
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_EXIT_WARNING);
    EXPECT_EQ(popups().getPutAsideTypes(), std::vector<enumPopupTypes>({POPUP_GAME_EXIT}));
    // Being put aside is not a disappearance: the popup is still due back, so its callback must
    // wait for the real removal.
    EXPECT_EQ(gameExitGone, 0);
    EXPECT_TRUE(game().getGamePaused());

    // Removes the warning, which brings the game-exit popup back. The callback count must still be
    // 0 afterwards, as it was the warning that left.
    popups().removePopup(true);
    runFor(kExit + kEntry);
    QelPuzzlePopupBase* back = popups().getCurrentPopup();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPopupType(), POPUP_GAME_EXIT);
    EXPECT_NE(back, first.get());
    // The first instance has been detached from the scene; the reference held above is what keeps
    // it valid for this check.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(popups().getPutAsideTypes().empty());
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(lateAppeared, 0) << "appearance callbacks do not run for a brought-back popup";
    EXPECT_EQ(gameExitGone, 0);
    EXPECT_TRUE(game().getGamePaused());

    // This time nothing is put aside, so the removal ends the whole sequence: the restored
    // callback runs and the game resumes.
    popups().removePopup(true);
    runFor(kExit);
    EXPECT_EQ(gameExitGone, 1) << "the put-aside popup's callbacks were restored";
    EXPECT_FALSE(game().getGamePaused());
    EXPECT_FALSE(popups().isVisible());
}

TEST_F(PopupManagerTest, BackdropKeepsTouchesFromWhatLiesBelow) {
    int presses = 0;
    // A control that takes touches even while the game is paused, low on the screen beside no panel.
    QelPuzzleCustomButton* below = QelPuzzleCustomButton::buttonWithImage(
        "LevelMenu/Red.png", "", game().getScreenPosition(0.5f, 0.05f),
        [&](QelPuzzleCustomButton* button) {
            ++presses;
            button->setUserInteractionEnable(true);
            return true;
        },
        TOUCH_POPUP_OBJECT);
    scene().addChild(below, 5);

    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    // The button would accept this tap despite the pause, so a count of 0 can be put down to the
    // backdrop.
    tap(below);
    EXPECT_EQ(presses, 0);

    popups().removePopup(true);
    runFor(kExit);
    // The same tap with the popup gone shows that the button works and is within reach, without
    // which the 0 above would prove nothing.
    tap(below);
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupManagerTest, LoadingOverlayPausesUntilRemovedAndStaysBehindNoPopup) {
    popups().showLoadingPopup();
    EXPECT_TRUE(game().getGamePaused());
    EXPECT_TRUE(popups().isVisible());
    EXPECT_TRUE(popups().isLoadingPopupShown());
    EXPECT_EQ(popups().getBackdrop()->getOpacity(), 0) << "the overlay has its own dimming";
    popups().removeLoadingPopup();
    EXPECT_FALSE(popups().isVisible());
    EXPECT_FALSE(game().getGamePaused());

    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    // Overlay and popup share the pause and the backdrop. Removing the overlay must hand both back
    // to the popup, at full backdrop opacity, instead of resuming the game; no time passes in
    // between, so this holds at once.
    popups().showLoadingPopup();
    popups().removeLoadingPopup();
    EXPECT_TRUE(popups().isVisible()) << "the popup is still up";
    EXPECT_TRUE(game().getGamePaused());
    EXPECT_EQ(popups().getBackdrop()->getOpacity(), QelPuzzlePopupManager::kBackdropOpacity);
}

TEST_F(PopupManagerTest, TitleShrinksOnePointAtATimeUntilItFitsAndBreaksLinesAtPlaceholders) {
    const std::string wide = "A title far too wide for any popup panel of this game";
    auto* popup = new TitlePopup(wide, 60.0f);
    // A title may take up to 0.8 of the panel's width; on a panel 600 points wide that is 480.
    const float widest = 0.8f * popup->getPopupSize().width;
    engine::Label* title = popup->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->getFontSize(), 60.0f);
    EXPECT_LE(title->getContentSize().width, widest);
    // The same text in the same font, one point larger, must be too wide. This catches a title
    // that shrinks further than needed, which the two checks above would let through.
    engine::Label* oneBigger = game().getLabel(wide, QelPuzzlePopupBase::kTitleFont, title->getFontSize() + 1.0f, 0);
    EXPECT_GT(oneBigger->getContentSize().width, widest) << "it stops at the first size that fits";

    // The placeholder becomes a line break, and each of the two short lines fits at 60 points, so
    // the size must stay as requested.
    auto* twoLines = new TitlePopup("Leaving%sSoon", 60.0f);
    EXPECT_EQ(twoLines->getTitleLabel()->getString(), "Leaving\nSoon");
    EXPECT_EQ(twoLines->getTitleLabel()->getStringNumLines(), 2u);
    EXPECT_EQ(twoLines->getTitleLabel()->getFontSize(), 60.0f);
}

TEST_F(PopupManagerTest, PanelTakesTheScreenWidthAndAtMostMostOfItsHeight) {
    auto* popup = new TitlePopup("Title", 60.0f);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // For example, a visible area 640 points wide gives a panel 627.2 wide. The height has only an
    // upper bound here.
    EXPECT_FLOAT_EQ(popup->getPopupSize().width, 0.98f * visible.width);
    EXPECT_EQ(popup->getContentSize(), popup->getPopupSize());
    EXPECT_LE(popup->getPopupSize().height, 0.95f * visible.height);
    // The bounding box includes the node's scale, so this checks the background as drawn, not the
    // size of its image.
    const engine::Rect panel = popup->getBackground()->getBoundingBox();
    EXPECT_FLOAT_EQ(panel.size.width, popup->getPopupSize().width);
    EXPECT_FLOAT_EQ(panel.size.height, popup->getPopupSize().height);
}

TEST_F(PopupManagerTest, GameExitYesLoadsTheStageMenuOnlyOnceThePopupHasGone) {
    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    QelPuzzleCustomButton* yes = buttonLabelled(popups().getCurrentPopup(), "Yes, Leave");
    ASSERT_NE(yes, nullptr);
    tap(yes);
    // The tap only starts the popup's exit. The scene must not change until that has run, hence
    // the same check on either side of the wait.
    EXPECT_NE(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
    runFor(kExit);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_STAGE_MENU);
}

class ExitWarningTest : public PopupManagerTest {
protected:
    // The base SetUp has to come first, since it starts the game whose first screen is then shown.
    void SetUp() override {
        PopupManagerTest::SetUp();
        showFirstScreen();
    }
    void pressBack() { driver().keyTap(engine::KeyCode::Back); }
};

TEST_F(ExitWarningTest, TwoQuickBackPressesOpenItAndOnlyItsButtonsCloseIt) {
    pressBack();
    // Presses 0.2 s apart count as a pair, while the 0.5 s used further down is too long; the
    // limit lies between the two.
    runFor(0.2);
    pressBack();
    runFor(kEntry);
    QelPuzzlePopupBase* warning = popups().getCurrentPopup();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getPopupType(), POPUP_EXIT_WARNING);
    EXPECT_EQ(game().getCurrentPopupType(), POPUP_EXIT_WARNING);

    // While it shows, back presses neither close it nor open another.
    pressBack();
    runFor(0.1);
    pressBack();
    runFor(kEntry);
    // Comparing the pointer, not just the type, also rules out that the warning was closed and
    // replaced by a new one.
    EXPECT_EQ(popups().getCurrentPopup(), warning);

    QelPuzzleCustomButton* no = buttonLabelled(warning, "No");
    ASSERT_NE(no, nullptr);
    tap(no);
    runFor(kExit);
    EXPECT_EQ(popups().getCurrentPopup(), nullptr);
    EXPECT_TRUE(popups().getPutAsideTypes().empty());
    EXPECT_FALSE(game().getGamePaused());
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());

    // Presses 0.5 s apart are two single presses.
    pressBack();
    runFor(0.5);
    pressBack();
    runFor(kEntry);
    EXPECT_EQ(popups().getCurrentPopup(), nullptr);

    // With the wait before it, 0.85 s have passed since the last single press, so the next two
    // form a pair of their own.
    runFor(0.5);
    pressBack();
    runFor(0.1);
    pressBack();
    runFor(kEntry);
    ASSERT_NE(popups().getCurrentPopup(), nullptr);
    QelPuzzleCustomButton* yes = buttonLabelled(popups().getCurrentPopup(), "Yes");
    ASSERT_NE(yes, nullptr);
    tap(yes);
    // No time is run after the tap: this button ends the application at once, without waiting for
    // the popup to leave as the game-exit one does.
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(ExitWarningTest, OverAnotherPopupItPutsThatOneAsideAndNoBringsItBack) {
    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    pressBack();
    // Long enough for a warning to have come in after the exit, so finding no popup shows that the
    // single press opened nothing.
    runFor(kExit + kEntry);
    EXPECT_EQ(popups().getCurrentPopup(), nullptr) << "one press closes the game-exit popup";

    popups().showPopup(POPUP_GAME_EXIT);
    runFor(kEntry);
    // The warning is requested directly, because a back press here would close the game-exit popup
    // instead of putting it aside.
    popups().addRelationship(POPUP_EXIT_WARNING, false);
    runFor(kExit + kEntry);
    ASSERT_EQ(popups().getCurrentPopUpType(), POPUP_EXIT_WARNING);
    QelPuzzleCustomButton* no = buttonLabelled(popups().getCurrentPopup(), "No");
    ASSERT_NE(no, nullptr);
    tap(no);
    runFor(kExit + kEntry);
    ASSERT_NE(popups().getCurrentPopup(), nullptr);
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_GAME_EXIT);
    // The game manager keeps its own record of the popup type, which must follow the popup that
    // was brought back.
    EXPECT_EQ(game().getCurrentPopupType(), POPUP_GAME_EXIT);
}

}  // namespace
