// The puzzle's tutorial steps as the pieces, the hint button and the board drive them, with a
// stand-in overlay that records what it is asked to show.
#include "GameplayTestFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionBGLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/tutorial/QelPuzzleTutorialSteps.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using engine::Vec2;

// Walks the puzzle's tutorial and checks at each stop which message is shown, which nodes are
// raised above the rest and which pieces can be touched. The fixture launches with a factory for
// `FakeOverlay`, and the overlays write what they are asked into one `OverlayLog` that the tests
// read back. The steps must be taken in order: OK leaves messages 4 and 5, a tap on the hint
// button leaves 6, and a correct drop of the yellow piece leaves 7. The parameterized fixture
// repeats that walk with two hint counts to check the button's look, while the last test calls the
// box placement directly.
struct Shown {
    int content;
    bool withOk;
};

// What the overlays made in a test were asked, newest last.
struct OverlayLog {
    // Grows over the whole test and also holds messages shown before the puzzle opened, so the
    // tests look at its end and not at fixed indexes.
    std::vector<Shown> shown;
    // The callback of the newest message only; empty when that message came without one.
    std::function<void()> ok;
    int arrows = 0;
    // The size the overlay reports for its message box. A test can change it to decide whether the
    // box has room beside a piece.
    engine::Size box{200.0f, 100.0f};
    Vec2 boxAt;
};

class FakeOverlay : public engine::Layer, public QelPuzzleTutorialOverlay {
public:
    explicit FakeOverlay(OverlayLog& log) : log_(log) { setTag(kOverlayTag); }
    engine::Node* getOverlayNode() override { return this; }
    void addTransprantLayer(engine::Node*) override {}
    void addTutorialContent(int contentIndex, std::function<void()> okCallback) override {
        // Whether there is a callback has to be noted before the next line moves it away.
        log_.shown.push_back({contentIndex, static_cast<bool>(okCallback)});
        log_.ok = std::move(okCallback);
    }
    void addArrow(const Vec2&, float, const Vec2&, const Vec2&) override { ++log_.arrows; }
    // Makes the count cover just the arrows added since the last reset, not those of earlier
    // steps.
    void resetUI() override { log_.arrows = 0; }
    void removeTutorial() override {}
    engine::Size getDisplaySize() override { return log_.box; }
    void setDisplayPosition(const Vec2& centre) override { log_.boxAt = centre; }
    engine::Size getArrowSize() override { return {40.0f, 40.0f}; }

private:
    OverlayLog& log_;
};

class TutorialStepsTest : public GameplayTest {
protected:
    // Starts with the default hint count of the launch options; the parameterized fixture below
    // overrides this to pass its own.
    void SetUp() override { start(Options{}.hints); }
    void start(int hints) {
        launch({.tutorial = true, .hints = hints, .overlay = [this] {
                    auto* overlay = new FakeOverlay(log_);
                    // The factory keeps no reference of its own: the autorelease pool drops the
                    // initial one, and the overlay lives on through whoever retains it.
                    overlay->autorelease();
                    return overlay;
                }});
        openPuzzle(stage({"3 3 5", "1 1 5"}));
    }
    void pressOk() {
        ASSERT_TRUE(log_.ok);
        // Runs a copy, because the callback shows the next step, which assigns `log_.ok` again
        // while the call is still under way.
        const std::function<void()> ok = log_.ok;
        ok();
    }
    // 0 stands for nothing shown yet; the messages checked in these tests are 4 to 8, so it cannot
    // be mistaken for one of them.
    int lastContent() const { return log_.shown.empty() ? 0 : log_.shown.back().content; }

    OverlayLog log_;
};

TEST_F(TutorialStepsTest, TheBoardThenThePiecesAreShownWithOkAndThePiecesWaitLocked) {
    EXPECT_EQ(lastContent(), 4);
    EXPECT_TRUE(log_.shown.back().withOk);
    EXPECT_EQ(board().getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedZ);
    pressOk();
    EXPECT_EQ(lastContent(), 5);
    // Going on to the pieces must also put the board back at its normal depth, or two areas would
    // stay raised at once.
    EXPECT_EQ(board().getLocalZOrder(), QelPuzzleGameplayLayer::kAnswerLayerZ);
    EXPECT_EQ(layer().getOptionBGLayer()->getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedZ);
    EXPECT_EQ(log_.arrows, 3);
    for (QelPuzzleOptionLayer* p : board().getOptionalLayers()) {
        EXPECT_FALSE(p->getUserInteraction());
    }
    pressOk();
    EXPECT_EQ(lastContent(), 6);
    EXPECT_FALSE(log_.shown.back().withOk);
    EXPECT_EQ(menu().getHintBtn()->getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedZ);
}

TEST_F(TutorialStepsTest, TheHintStepOffersTheHintedPieceAloneAndACorrectDropMovesOn) {
    pressOk();
    pressOk();
    tapHintButton();
    EXPECT_EQ(lastContent(), 7);
    QelPuzzleOptionLayer& yellow = piece(CELL_YELLOW);
    EXPECT_EQ(yellow.getParent(), static_cast<engine::Node*>(&layer()));
    EXPECT_EQ(yellow.getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedZ);
    EXPECT_TRUE(yellow.getUserInteraction());
    EXPECT_FALSE(piece(CELL_BLUE).getUserInteraction());
    EXPECT_EQ(menu().getHintBtn()->getLocalZOrder(), QelPuzzleGameplayMenu::kButtonZ);
    EXPECT_EQ(layer().getHintBaseLayer()->getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedHintLayerZ);

    dragOnto(yellow, 1, 1);
    EXPECT_EQ(yellow.getParent(), static_cast<engine::Node*>(&board()));
    // A piece that was dropped correctly is locked, so the following step cannot have it dragged
    // off the board again.
    EXPECT_FALSE(yellow.getUserInteraction());
    EXPECT_EQ(lastContent(), 8);
    EXPECT_EQ(menu().getHintBtn()->getLocalZOrder(), QelPuzzleTutorialSteps::kRaisedZ);
}

TEST_F(TutorialStepsTest, AWrongDropOfTheHintedPieceSendsItBackAndShowsTheStepAgain) {
    pressOk();
    pressOk();
    tapHintButton();
    QelPuzzleOptionLayer& yellow = piece(CELL_YELLOW);
    dragOnto(yellow, 1, 2);
    EXPECT_FALSE(cellAt(1, 2).getOccupied());
    // Messages 4, 5, 6, 7 and 7 again (after the menus' own tutorial messages).
    ASSERT_GE(log_.shown.size(), 5u);
    std::vector<int> puzzleMessages;
    // Stepping back five entries from the end is valid only because of the size assertion above.
    for (auto shown = log_.shown.end() - 5; shown != log_.shown.end(); ++shown) {
        puzzleMessages.push_back(shown->content);
    }
    EXPECT_EQ(puzzleMessages, (std::vector<int>{4, 5, 6, 7, 7}));
    // Taken out of the tray again for the repeated step.
    EXPECT_EQ(yellow.getParent(), static_cast<engine::Node*>(&layer()));
    EXPECT_TRUE(yellow.getUserInteraction());
}

// The hint steps give their hint whatever the count, so the button looks usable while a step
// points at it, also with none left; once the step is over it looks as the count says.
class TutorialHintLookTest : public TutorialStepsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { start(GetParam()); }

    // Returns whether the disc behind the number is visible, and reports a failure if the number's
    // own visibility differs. A missing number label counts as hidden.
    static bool badgeShown(QelPuzzleCustomButton& button) {
        const engine::Label* number = button.getChildLabel(1);
        bool disc = false;
        for (const engine::Node* child : button.getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            disc = disc || (sprite != nullptr && sprite->isVisible() &&
                            sprite->getImageName().find("Hint_number_BG") != std::string::npos);
        }
        EXPECT_EQ(disc, number != nullptr && number->isVisible()) << "the disc and its number go together";
        return disc;
    }
    static void expectLook(QelPuzzleCustomButton& button, bool spent, bool badge) {
        EXPECT_EQ(button.getOpacity(),
                  spent ? QelPuzzleGameplayMenu::kSpentHintOpacity : QelPuzzleGameplayMenu::kHintOpacity);
        EXPECT_EQ(button.getColor(), spent ? QelPuzzleGameplayMenu::kSpentHintTint : QelPuzzleGameplayMenu::kHintTint);
        EXPECT_EQ(badgeShown(button), badge);
    }
};

TEST_P(TutorialHintLookTest, WhileAStepPointsAtTheHintButtonItLooksUsableAndAfterwardsAsTheCountSays) {
    const int hints = GetParam();
    QelPuzzleCustomButton& button = *menu().getHintBtn();
    const bool none = hints == 0;
    {
        SCOPED_TRACE("the board's step");
        expectLook(button, none, true);
    }
    pressOk();
    pressOk();
    ASSERT_EQ(lastContent(), 6);
    {
        SCOPED_TRACE("the first hint's step");
        // A 0 on the badge would say the button is spent; a count above 0 stays in sight.
        expectLook(button, false, !none);
    }
    tapHintButton();
    ASSERT_EQ(lastContent(), 7);
    // The tutorial's hint is free: the count is the same after the tap as on arrival.
    EXPECT_EQ(game().getHintCount(), hints);
    {
        SCOPED_TRACE("the hinted piece's step");
        // With 0 hints the button turns spent again and its badge reads 0; with 2 it keeps the
        // usable look and the badge reads 2.
        expectLook(button, none, true);
        EXPECT_EQ(button.getChildLabel(1)->getString(), std::to_string(hints));
    }
    dragOnto(piece(CELL_YELLOW), 1, 1);
    ASSERT_EQ(lastContent(), 8);
    {
        SCOPED_TRACE("the second hint's step");
        expectLook(button, false, !none);
    }
}

// 0 and 2 cover both sides of the `hints == 0` test. The generator names the runs `0Hints` and
// `2Hints`, as test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HintsOnArrival, TutorialHintLookTest, testing::Values(0, 2),
                         [](const testing::TestParamInfo<int>& hints) {
                             return std::to_string(hints.param) + "Hints";
                         });

// The placement by hand around a piece: beside it where a side has room, else below it, or above
// it when below would reach the bottom 16 % of the screen; always centred across below or above.
TEST_F(TutorialStepsTest, TheBoxGoesBesideAPieceWithRoomElseBelowOrAboveIt) {
    QelPuzzleOptionLayer& yellow = piece(CELL_YELLOW);
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // One piece width from the right edge, which leaves too little room for the 200 wide box on
    // that side.
    const Vec2 nearRight(visible.getMaxX() - yellow.getContentSize().width, visible.getMidY());
    EXPECT_TRUE(layer().checkForXTutorialPos(nearRight, &yellow));
    // `boxAt` is the centre of the box, so half its width is added to get its right edge.
    EXPECT_LT(log_.boxAt.x + 0.5f * log_.box.width, nearRight.x) << "on the piece's left";
    EXPECT_FLOAT_EQ(log_.boxAt.y, nearRight.y);

    // Half the screen wide, the box has room on neither side of a piece in the middle.
    log_.box = engine::Size(0.5f * visible.size.width, 100.0f);
    // A position the placement would not produce here, so an unchanged value proves that the
    // refused call did not move the box.
    log_.boxAt = Vec2(-1.0f, -1.0f);
    EXPECT_FALSE(layer().checkForXTutorialPos(Vec2(visible.getMidX(), visible.getMidY()), &yellow));
    EXPECT_EQ(log_.boxAt, Vec2(-1.0f, -1.0f)) << "nothing moved";

    const engine::Size arrow(40.0f, 40.0f);
    const Vec2 high(visible.getMidX(), visible.getMinY() + 0.8f * visible.size.height);
    layer().checkForYTutorialPos(high, &yellow, arrow);
    EXPECT_FLOAT_EQ(log_.boxAt.x, visible.getMidX());
    EXPECT_LT(log_.boxAt.y, high.y) << "below a high piece";
    // At 10 % of the height the piece is itself under the 16 % limit, so a box below it cannot fit
    // and must go above.
    const Vec2 low(visible.getMidX(), visible.getMinY() + 0.1f * visible.size.height);
    layer().checkForYTutorialPos(low, &yellow, arrow);
    EXPECT_GT(log_.boxAt.y, low.y) << "above a low piece";
}

}  // namespace
