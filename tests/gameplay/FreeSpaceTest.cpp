// Drops off the board: free space below the top tenth, clear of the board box and the hint button.
#include "GameplayTestFixture.h"

#include <functional>

#include "engine/platform/Application.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The places a test piece of one cell is put, from the screen, the cell holder and the hint button.
struct Layout {
    // The screen's own rectangle; its minimum x need not be zero, so the cases measure from
    // getMinX() and stay on the visible part.
    Rect screen;
    Rect holder;
    Rect hint;
    engine::Size cell;
};

// A case carries a function instead of a point because the cases are built when the tests are
// registered, before there is a screen, board or hint button to measure.
struct FreeSpaceCase {
    const char* name;
    std::function<Vec2(const Layout&)> centre;
    bool free;
};

// Each case gets its own launch, so moving the piece by hand in one case cannot affect the next.
class FreeSpaceTest : public GameplayTest, public ::testing::WithParamInterface<FreeSpaceCase> {
protected:
    // The stage "3 5" makes two pieces of one cell each, so a piece's centre is also its cell's
    // centre and the cases can work with half a cell in each direction. The values are returned in
    // the order of Layout's fields; swapping two rectangles would still compile.
    Layout openOneCellPiece() {
        launch();
        openPuzzle(stage({"3 5"}));
        return {game().getScreenRect(), board().getGameplayRect(), menu().getCurrentHintRect(), layer().getCellSize()};
    }
};

// The question is put straight to the answer layer, without a drag, so only the free space rule is
// under test and not what a drop does with the answer.
TEST_P(FreeSpaceTest, APieceAtTrayScaleIsInFreeSpaceOnlyClearOfTheTopTenthTheBoardAndTheHintButton) {
    const Layout layout = openOneCellPiece();
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    const Vec2 centre = GetParam().centre(layout);
    // A piece's position is in its parent's space while the cases give world points, so the centre
    // is converted first. The piece is not picked up and keeps its tray scale.
    pink.setPosition(pink.getParent()->convertToNodeSpace(centre));
    EXPECT_EQ(board().checkForOptionalRect(&pink), GetParam().free);
}

// The cell's rectangle is the full cell around its centre, whatever the piece's scale.
const float kJust = 0.5f;
// Cases near an edge come in pairs, kJust to either side of it, so each pair pins the limit to
// within one point. OffScreen puts the centre 20 points from the left edge, which pushes part of
// the full cell off the screen.
INSTANTIATE_TEST_SUITE_P(
    Places, FreeSpaceTest,
    ::testing::Values(
        FreeSpaceCase{"LowerLeft", [](const Layout& l) { return Vec2(l.screen.getMinX() + 100, 300); }, true},
        FreeSpaceCase{"TopTenth",
                      [](const Layout& l) {
                          // Solves for the centre that puts the cell's upper edge just over the
                          // line. With a screen top at 1000 and a cell 80 high, the line is at 900
                          // and the centre at 860.5, so the edge reaches 900.5.
                          return Vec2(l.screen.getMinX() + 100, 0.9f * l.screen.getMaxY() - 0.5f * l.cell.height + kJust);
                      },
                      false},
        FreeSpaceCase{"BelowTopTenth",
                      [](const Layout& l) {
                          // The same sum from below: in that example the centre is 859.5 and the
                          // upper edge 899.5, half a point short of the line.
                          return Vec2(l.screen.getMinX() + 100, 0.9f * l.screen.getMaxY() - 0.5f * l.cell.height - kJust);
                      },
                      true},
        FreeSpaceCase{"HintButton", [](const Layout& l) { return Vec2(l.hint.getMidX(), l.hint.getMidY()); }, false},
        FreeSpaceCase{"BesideHintButton",
                      [](const Layout& l) {
                          // Half a cell plus kJust left of the button leaves a gap of half a point
                          // between the cell's right edge and the button.
                          return Vec2(l.hint.getMinX() - 0.5f * l.cell.width - kJust, l.hint.getMidY());
                      },
                      true},
        FreeSpaceCase{"TouchingBoardBox",
                      [](const Layout& l) {
                          // The cell's upper edge ends half a point inside the holder's lower
                          // edge, so the smallest overlap already counts as touching.
                          return Vec2(l.holder.getMidX(), l.holder.getMinY() - 0.5f * l.cell.height + kJust);
                      },
                      false},
        FreeSpaceCase{"UnderBoardBox",
                      [](const Layout& l) {
                          return Vec2(l.holder.getMidX(), l.holder.getMinY() - 0.5f * l.cell.height - kJust);
                      },
                      true},
        FreeSpaceCase{"OffScreen", [](const Layout& l) { return Vec2(l.screen.getMinX() + 20, 300); }, false}),
    QelPuzzleTestCaseName());

class FreeSpaceDropTest : public GameplayTest {};

// Unlike the cases above, these tests go through a whole drag, so pick-up, drop and the resulting
// home position are covered together.
TEST_F(FreeSpaceDropTest, APieceDroppedInFreeSpaceStaysAtTrayScaleAndMakesThatItsHome) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    const Vec2 spot(game().getScreenRect().getMinX() + 120, 330);
    // The piece is aimed while it hangs at full size, yet must rest with its centre on the same
    // spot after shrinking to tray scale.
    dragCentreTo(pink, spot);
    const Vec2 there = pink.getParent()->convertToNodeSpace(spot);
    EXPECT_TRUE(pink.getPosition().fuzzyEquals(there, 0.01f));
    // Home and position must agree exactly: a later refused drop sends the piece to its home,
    // which would otherwise still be the old tray place.
    EXPECT_EQ(pink.getOrginalPosition(), pink.getPosition());
    EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale);
    EXPECT_EQ(pink.getLocalZOrder(), 0);
}

TEST_F(FreeSpaceDropTest, APieceDroppedInTheTopTenthOrOnTheHintButtonJumpsBackToWhereItWasPickedUp) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    const Vec2 home = pink.getPosition();
    const Rect hint = menu().getCurrentHintRect();
    // Both drops use one piece in one launch. The second starts from where the first one left it,
    // so the home must survive a refusal unchanged.
    for (const Vec2& spot : {Vec2(game().getScreenRect().getMinX() + 120, 1000), Vec2(hint.getMidX(), hint.getMidY())}) {
        dragCentreTo(pink, spot);
        EXPECT_EQ(pink.getPosition(), home);
        EXPECT_EQ(pink.getOrginalPosition(), home);
        EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale);
    }
}

TEST_F(FreeSpaceDropTest, APieceTakenOffTheBoardIntoFreeSpaceFreesItsCells) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    dragOnto(pink, 2, 1);
    // Checked before the second drag, since the cell being free afterwards proves nothing unless
    // the piece had booked it.
    ASSERT_TRUE(cellAt(2, 1).getOccupied());
    const Vec2 spot(game().getScreenRect().getMinX() + 120, 330);
    dragCentreTo(pink, spot);
    EXPECT_FALSE(cellAt(2, 1).getOccupied());
    EXPECT_TRUE(pink.getPlacementCells().empty());
    EXPECT_TRUE(pink.getOrginalPosition().fuzzyEquals(pink.getParent()->convertToNodeSpace(spot), 0.01f));
}

// The table runs the same held drag through two interruptions; `what` is added to each message to
// tell which one failed.
TEST_F(FreeSpaceDropTest, APieceHeldWhenTheAppGoesToTheBackgroundOrLosesFocusGoesBack) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    const Vec2 home = pink.getPosition();
    engine::Application& app = engine::Application::getInstance();
    const struct {
        const char* what;
        std::function<void()> interrupt;
        std::function<void()> comeBack;
    } interruptions[] = {
        {"background", [&app] { app.enterBackground(); }, [&app] { app.enterForeground(); }},
        {"focus lost", [&app] { app.loseFocus(); }, [] {}},
    };
    // Each round picks the piece up from its tray place again, so it also shows that the previous
    // interruption left the piece ready for a new finger.
    for (const auto& interruption : interruptions) {
        driver().touchDown(firstCellCentre(pink));
        driver().advanceFrames(1);
        driver().touchMove(cellCentre(2, 1));
        driver().advanceFrames(1);
        // Full size is the sign that the piece is really held; without it the checks below would
        // pass on a piece that was never picked up.
        ASSERT_FLOAT_EQ(pink.getScale(), 1.0f) << interruption.what;
        // No frame is advanced between the interruption and the checks, so the piece has to be
        // back within the call itself and not by a later update.
        interruption.interrupt();
        EXPECT_EQ(pink.getPosition(), home) << interruption.what;
        EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale) << interruption.what;
        EXPECT_FALSE(game().getButtonSingleTouch()) << interruption.what;
        // Restores the foreground before the late finger lift and before the next round; losing
        // focus needs no counterpart here.
        interruption.comeBack();
        // Lifting that finger later is not heard: nothing is dropped.
        driver().touchUp(cellCentre(2, 1));
        driver().advanceFrames(1);
        EXPECT_EQ(pink.getPosition(), home) << interruption.what;
        EXPECT_FALSE(cellAt(2, 1).getOccupied()) << interruption.what;
    }
}

// The same drag is made three times and only the conditions change, so the last one, which is
// kept, proves that the first two failed because of the pause and the disabled interaction.
TEST_F(FreeSpaceDropTest, PiecesIgnoreFingersUntilPlayStartsAndWhileTheGameIsPaused) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    const Vec2 home = pink.getPosition();
    game().setGamePaused(true);
    dragOnto(pink, 2, 1);
    EXPECT_EQ(pink.getPosition(), home);
    // The pause is lifted before interaction is switched off, so each condition is tested alone.
    game().setGamePaused(false);
    layer().setUserInteractionEnable(false);
    dragOnto(pink, 2, 1);
    EXPECT_EQ(pink.getPosition(), home);
    layer().setUserInteractionEnable(true);
    dragOnto(pink, 2, 1);
    EXPECT_TRUE(cellAt(2, 1).getOccupied());
}

}  // namespace

namespace {

class PieceTouchTest : public GameplayTest {};

TEST_F(PieceTouchTest, APieceCellTakesFingersWithinOnePointSixTimesItsCell) {
    launch();
    openPuzzle(stage({"3 5"}));
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    // In the tray the cell is drawn at 0.6 of its size; its hit area reaches 0.8 of it from the centre.
    const float reach = 0.8f * QelPuzzleOptionLayer::kTrayScale * layer().getCellSize().height;
    // With a cell 100 points high, reach is 48: the touches land 49 and 47 points above the
    // centre, while the drawn cell ends at 30.
    const Vec2 centre = firstCellCentre(pink);
    driver().touchDown(centre + Vec2(0.0f, reach + 1.0f));
    driver().advanceFrames(1);
    EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale);
    // The missed finger is lifted first so that the second touch is a fresh one.
    driver().touchUp(centre + Vec2(0.0f, reach + 1.0f));
    driver().advanceFrames(1);
    driver().touchDown(centre + Vec2(0.0f, reach - 1.0f));
    driver().advanceFrames(1);
    EXPECT_FLOAT_EQ(pink.getScale(), 1.0f);
    // Cancelling instead of lifting ends the hold without a drop.
    driver().touchCancel();
    driver().advanceFrames(1);
    EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale);
}

}  // namespace
