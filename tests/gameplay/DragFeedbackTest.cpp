// What a drag shows beyond the piece: its shadow while held, the ghost of an accepted drop on its
// target cells, and the settle flash after one; none of it changes the piece.
#include "GameplayTestFixture.h"

#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleDropGhost.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptinalGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShadow.h"
#include "src/puzzle/QelPuzzleSettleFlash.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

using engine::Vec2;

class DragFeedbackTest : public GameplayTest {
protected:
    // Picks the piece up by its first cell and holds it where that cell's centre meets `target`.
    void holdFirstCellAt(QelPuzzleOptionLayer& piece, const Vec2& target) {
        finger_ = firstCellCentre(piece);
        driver().touchDown(finger_);
        driver().advanceFrames(1);
        moveFirstCellTo(piece, target);
    }
    // The finger moves so that the held piece's first cell is centred on `target`.
    void moveFirstCellTo(QelPuzzleOptionLayer& piece, const Vec2& target) {
        finger_ = target - (firstCellCentre(piece) - finger_);
        driver().touchMove(finger_);
        driver().advanceFrames(1);
    }
    void letGo() {
        driver().touchUp(finger_);
        driver().advanceFrames(1);
    }
    QelPuzzleDropGhost* ghost() {
        return QelPuzzleNodeSearch::findChild<QelPuzzleDropGhost>(board().getBaseCellLayer());
    }
    static QelPuzzlePieceShadow* shadowOf(QelPuzzleOptionLayer& piece) {
        return QelPuzzleNodeSearch::findChild<QelPuzzlePieceShadow>(piece.getParent());
    }
    static QelPuzzleSettleFlash* flashOf(QelPuzzleOptionLayer& piece) {
        return QelPuzzleNodeSearch::findChild<QelPuzzleSettleFlash>(piece.getParent());
    }
    // The board cells under the ghost's points, as grid positions.
    std::vector<Vec2> ghostCells() {
        std::vector<Vec2> cells;
        QelPuzzleDropGhost* shown = ghost();
        if (shown == nullptr) {
            return cells;
        }
        for (const Vec2& point : shown->getPoints()) {
            const Vec2 world = shown->convertToWorldSpace(point);
            for (QelPuzzleGridCell* cell : board().getAllGridCells()) {
                if (board().getBaseCellLayer()->convertToWorldSpace(cell->getPosition()).distance(world) < 0.01f) {
                    cells.push_back(cell->getGridID());
                }
            }
        }
        return cells;
    }
    static std::vector<Vec2> bookedCells(QelPuzzleOptionLayer& piece) {
        std::vector<Vec2> cells;
        for (QelPuzzleGridCell* cell : piece.getPlacementCells()) {
            cells.push_back(cell->getGridID());
        }
        return cells;
    }

private:
    // Where the finger holding the piece is.
    Vec2 finger_;
};

TEST_F(DragFeedbackTest, AHeldPieceCastsAShadowJustUnderItThatFollowsItAndGoesWhenLetGo) {
    launch();
    openPuzzle(stage({"3 3 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    holdFirstCellAt(blue, Vec2(game().getScreenRect().getMidX(), 330));
    QelPuzzlePieceShadow* shadow = shadowOf(blue);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getLocalZOrder(), blue.getLocalZOrder() - 1);
    EXPECT_EQ(shadow->getPoints().size(), blue.getChildrenCount());
    const Vec2 drop = shadow->getPosition() - blue.getPosition();
    EXPECT_GT(drop.x, 0.0f);
    EXPECT_LT(drop.y, 0.0f);
    moveFirstCellTo(blue, Vec2(game().getScreenRect().getMidX() + 40, 360));
    EXPECT_TRUE((shadow->getPosition() - blue.getPosition()).fuzzyEquals(drop, 0.001f));
    letGo();
    EXPECT_EQ(shadowOf(blue), nullptr);
}

TEST_F(DragFeedbackTest, TheFeedbackChangesNothingAboutThePiece) {
    launch();
    openPuzzle(stage({"3 3 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    holdFirstCellAt(blue, cellCentre(1, 1));
    ASSERT_NE(ghost(), nullptr);
    // Its only children are its cells; it hangs at full size at the dragged z, exactly over the finger.
    for (engine::Node* child : blue.getChildren()) {
        EXPECT_NE(dynamic_cast<QelPuzzleOptinalGridCell*>(child), nullptr);
    }
    EXPECT_FLOAT_EQ(blue.getScale(), 1.0f);
    EXPECT_EQ(blue.getLocalZOrder(), QelPuzzleOptionLayer::kDraggedZOrder);
    EXPECT_TRUE(firstCellCentre(blue).fuzzyEquals(cellCentre(1, 1), 0.01f));
}

// Where the piece is held, whether a drop there would be kept: the ghost shows exactly then, on the
// cells the drop then books.
struct HoldCase {
    const char* name;
    bool tutorial;
    Vec2 firstCellOffsetInCells;  // from the centre of cell (1, 1)
    bool kept;
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class DropGhostTest : public DragFeedbackTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(DropGhostTest, TheGhostShowsExactlyWhereADropWouldBeKeptOnTheCellsItBooks) {
    const HoldCase& c = GetParam();
    launch({.tutorial = c.tutorial});
    // Blue belongs on (1, 1) and (2, 1); pink's (3, 1) and (4, 1) are free; skin lies on its (1, 2)
    // and (2, 2), except in the tutorial.
    openPuzzle(stage({"7 7 . .", "3 3 5 5"}));
    if (!c.tutorial) {
        dragOnto(piece(CELL_SKIN), 1, 2);
    }
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    const engine::Size cell = layer().getCellSize();
    const Vec2 offset(c.firstCellOffsetInCells.x * cell.width, c.firstCellOffsetInCells.y * cell.height);
    holdFirstCellAt(blue, cellCentre(1, 1) + offset);
    ASSERT_EQ(ghost() != nullptr, c.kept);
    const std::vector<Vec2> lit = c.kept ? ghostCells() : std::vector<Vec2>();
    letGo();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(bookedCells(blue), lit);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, DropGhostTest,
    testing::Values(HoldCase{"OnItsOwnCells", false, {0.0f, 0.0f}, true},
                    HoldCase{"NearItsOwnCells", false, {0.3f, 0.25f}, true},
                    HoldCase{"OnFreeCellsOfAnotherColour", false, {2.0f, 0.0f}, true},
                    HoldCase{"OverAnotherPiece", false, {0.0f, 1.0f}, false},
                    HoldCase{"PartlyOffTheShape", false, {3.0f, 0.0f}, false},
                    HoldCase{"OutsideThePanel", false, {0.0f, -3.0f}, false},
                    HoldCase{"OnItsOwnCellsInTheTutorial", true, {0.0f, 0.0f}, true},
                    HoldCase{"OnAnotherColoursCellsInTheTutorial", true, {2.0f, 0.0f}, false}),
    QelPuzzleTestCaseName());

TEST_F(DragFeedbackTest, TheGhostGoesWhenThePieceLeavesTheSpotAndFollowsItToAnother) {
    launch();
    openPuzzle(stage({"3 3 5 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    holdFirstCellAt(blue, cellCentre(1, 1));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(ghostCells(), (std::vector<Vec2>{{1, 1}, {2, 1}}));
    moveFirstCellTo(blue, Vec2(game().getScreenRect().getMidX(), 330));
    EXPECT_EQ(ghost(), nullptr);
    moveFirstCellTo(blue, cellCentre(3, 1));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(ghostCells(), (std::vector<Vec2>{{3, 1}, {4, 1}}));
    // The finger is taken away (the app loses focus): the piece goes back and the ghost with it.
    driver().touchCancel();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(shadowOf(blue), nullptr);
}

TEST_F(DragFeedbackTest, AnAcceptedDropFlashesBrieflyJustOverThePieceAndARefusedOneDoesNot) {
    launch();
    openPuzzle(stage({"3 3 5 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    dragOnto(blue, 1, 1);
    QelPuzzleSettleFlash* flash = flashOf(blue);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), blue.getLocalZOrder() + 1);
    EXPECT_EQ(flash->getPosition(), blue.getPosition());
    EXPECT_EQ(flash->getPoints().size(), blue.getChildrenCount());
    driver().advanceSeconds(QelPuzzleSettleFlash::kRiseTime + QelPuzzleSettleFlash::kFadeTime);
    EXPECT_EQ(flashOf(blue), nullptr);

    // Onto pink's cells once pink lies there: refused, back on its cells, and no flash.
    dragOnto(piece(CELL_PINK), 3, 1);
    driver().advanceSeconds(QelPuzzleSettleFlash::kRiseTime + QelPuzzleSettleFlash::kFadeTime);
    dragOnto(blue, 3, 1);
    EXPECT_EQ(bookedCells(blue), (std::vector<Vec2>{{1, 1}, {2, 1}}));
    EXPECT_EQ(flashOf(blue), nullptr);
}

}  // namespace
