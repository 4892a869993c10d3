// A dropped piece through the answer layer: the panel test, the nearest cell, the 5-point match, and
// what the board's verdict does to the piece (its rules are played on a bare board in BoardTest).
#include "GameplayTestFixture.h"

#include "src/base/QelPuzzleNodeSearch.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

using engine::Vec2;

// Puts the piece at full size where its first cell's centre is `target`, without a finger.
void placeFirstCellAt(QelPuzzleOptionLayer& piece, const Vec2& target) {
    // The scale comes first because the first cell's world position depends on it; measured at
    // tray scale, the shift below would miss the target.
    piece.setScale(1.0f);
    const Vec2 first = piece.convertToWorldSpace(piece.getChildren().front()->getPosition());
    // A world distance is added to a position in the parent's space, which is right only while the
    // parent is neither scaled nor rotated.
    piece.setPosition(piece.getPosition() + (target - first));
}

// The type is compared only for an occupied cell, so a cell that is free never counts as held by a
// colour.
bool occupiedBy(QelPuzzleGridCell& cell, enumCellType type) {
    return cell.getOccupied() && cell.getOccupiedType() == type;
}

class PlacementTest : public GameplayTest {};

// --- matching a snapped piece -------------------------------------------------------------------------

struct MatchCase {
    const char* name;
    // In points, from the centre of cell (1, 1). It shifts both cells of the piece alike, so they
    // match or miss together.
    Vec2 offset;
    bool matches;
};

class CellMatchTest : public GameplayTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(CellMatchTest, APieceCellMatchesABoardCellCloserThanFivePoints) {
    launch();
    openPuzzle(stage({"3 3 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    placeFirstCellAt(blue, cellCentre(1, 1) + GetParam().offset);
    // Calls the matching step alone, leaving out the snap, which would otherwise remove the offset
    // being tested.
    EXPECT_EQ(board().checkForAllCells(&blue), GetParam().matches);
    EXPECT_EQ(occupiedBy(cellAt(1, 1), CELL_BLUE), GetParam().matches);
    EXPECT_EQ(occupiedBy(cellAt(2, 1), CELL_BLUE), GetParam().matches);
    // A match books a board cell for each of the two piece cells; a miss leaves nothing booked,
    // not even in part.
    EXPECT_EQ(blue.getPlacementCells().size(), GetParam().matches ? 2u : 0u);
}

// The limit is a straight-line distance and excludes 5 itself: (3, 4) is exactly 5 long and fails,
// while (-2.9, 3.9) is about 4.86 and matches.
INSTANTIATE_TEST_SUITE_P(Distances, CellMatchTest,
                         ::testing::Values(MatchCase{"OnTheCell", {0.0f, 0.0f}, true},
                                           MatchCase{"JustInsideAcross", {4.9f, 0.0f}, true},
                                           MatchCase{"JustInsideDown", {0.0f, -4.9f}, true},
                                           MatchCase{"FivePointsAcross", {5.0f, 0.0f}, false},
                                           MatchCase{"FivePointsAslant", {3.0f, 4.0f}, false},
                                           MatchCase{"JustInsideAslant", {-2.9f, 3.9f}, true}),
                         QelPuzzleTestCaseName());

// --- choosing the cell to snap to ----------------------------------------------------------------------

struct SnapCase {
    // The offset is in cells so that the cases hold for whatever cell size the stage gets. The
    // test adds it to the centre of (2, 3), the middle of the three by three block.
    const char* name;
    Vec2 offsetInCells;  // from the centre of cell (2, 2)
    Vec2 snapsTo;        // grid position of the chosen cell
};

class SnapTest : public GameplayTest, public ::testing::WithParamInterface<SnapCase> {};

// In this stage the lone piece belongs at (3, 1) and the block above it fills rows 2 to 4, so the
// middle cell has a neighbour on every side.
TEST_P(SnapTest, TheFirstCellSnapsToTheNearestCellAndTiesGoToTheEarlierOne) {
    launch();
    openPuzzle(stage({"1 1 1", "1 1 1", "1 1 1", ". . 7"}));
    QelPuzzleOptionLayer& lone = piece(CELL_SKIN);
    const engine::Size cell = layer().getCellSize();
    const Vec2 offset(GetParam().offsetInCells.x * cell.width, GetParam().offsetInCells.y * cell.height);
    placeFirstCellAt(lone, cellCentre(2, 3) + offset);
    // Accepted even from half a cell away, since the piece is moved onto the chosen cell before
    // its cells are matched.
    EXPECT_TRUE(board().checkForPlacement(&lone));
    const Vec2 expected = cellCentre(static_cast<int>(GetParam().snapsTo.x), static_cast<int>(GetParam().snapsTo.y));
    EXPECT_TRUE(firstCellCentre(lone).fuzzyEquals(expected, 0.01f));
}

// The four-way tie lies on the corner shared by (1, 2), (2, 2), (1, 3) and (2, 3), and (1, 2)
// wins. The other ties go to the left and to the lower cell, both of them (2, 3).
INSTANTIATE_TEST_SUITE_P(
    Offsets, SnapTest,
    ::testing::Values(SnapCase{"Nearer", {0.3f, 0.0f}, {2, 3}}, SnapCase{"Past half", {0.6f, 0.1f}, {3, 3}},
                      SnapCase{"Tie left right", {0.5f, 0.0f}, {2, 3}},
                      SnapCase{"Tie up down", {0.0f, 0.5f}, {2, 3}},
                      SnapCase{"Tie of four", {-0.5f, -0.5f}, {1, 2}}),
    [](const ::testing::TestParamInfo<SnapCase>& param) {
        // Test names may hold only letters, digits and underscores, so "Tie of four" is registered
        // as Tieoffour.
        std::string name = param.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST_F(PlacementTest, AFirstCellThatTouchesNoBoardCellIsRefusedWhereItLies) {
    launch();
    // An L: the upper right corner of the bounding box is empty.
    openPuzzle(stage({"2 . . .", "2 . . .", "2 . . .", "2 2 2 6"}));
    QelPuzzleOptionLayer& lone = piece(CELL_TURQUOISE_BLUE);
    // Half a cell clear of the column on the left and of the row below.
    placeFirstCellAt(lone, gridCentre(3, 3));
    // Position (3, 3) is a gap in the L, which is why gridCentre() was used; cellCentre() would
    // report a missing cell. The position is kept to show that a refusal here neither snaps the
    // piece nor sends it home.
    const Vec2 before = lone.getPosition();
    EXPECT_FALSE(board().checkForPlacement(&lone));
    EXPECT_EQ(lone.getPosition(), before);
    EXPECT_TRUE(lone.getPlacementCells().empty());
}

TEST_F(PlacementTest, APieceStickingOutOfThePanelGoesHomeAndFreesItsCells) {
    launch();
    openPuzzle(stage({"3 3 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    // A real drop first, so that there are booked cells to lose; the later steps move the piece
    // without a finger.
    dragOnto(blue, 1, 1);
    ASSERT_TRUE(occupiedBy(cellAt(1, 1), CELL_BLUE));
    const Vec2 home = blue.getOrginalPosition();
    const engine::Rect panel = board().getAnswerPanelRect();
    // Every cell would still lie on the grid, but the piece reaches past the panel's left edge.
    placeFirstCellAt(blue, cellCentre(1, 1));
    const engine::Rect rect = game().getWorldRect(&blue);
    // Moves the piece's left edge to 0.01 outside the panel. With the edge at 112 and the panel
    // starting at 100, the shift is 12.01 and the edge ends at 99.99.
    blue.setPosition(blue.getPosition() - Vec2(rect.getMinX() - panel.getMinX() + 0.01f, 0.0f));
    EXPECT_FALSE(board().checkForPlacement(&blue));
    EXPECT_EQ(blue.getLandedPosition(), home);
    // No finger has lifted the piece since it was booked, so checkForPlacement() itself must have
    // freed these cells.
    EXPECT_FALSE(cellAt(1, 1).getOccupied());
    EXPECT_FALSE(cellAt(2, 1).getOccupied());
    EXPECT_TRUE(blue.getPlacementCells().empty());
}

// --- booking ---------------------------------------------------------------------------------------

TEST_F(PlacementTest, AMoveWhoseCellsLeaveTheGridIsRefusedAndThePieceStaysBooked) {
    // The target would need (2, 1), (3, 1) and (4, 1). The first two are the piece's own old
    // cells, so only the missing third one can cause the refusal.
    launch();
    openPuzzle(stage({"5 . . .", "3 3 3 ."}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    dragOnto(blue, 1, 1);
    ASSERT_EQ(blue.getPlacementCells().size(), 3u);
    const Vec2 onBoard = blue.getPosition();
    // One cell to the right would leave the grid at (4, 1): refused, back where it was, booked again.
    dragOnto(blue, 2, 1);
    EXPECT_EQ(blue.getPosition(), onBoard);
    // Full size shows that the piece returned to the board and not to the tray.
    EXPECT_FLOAT_EQ(blue.getScale(), 1.0f);
    EXPECT_TRUE(occupiedBy(cellAt(1, 1), CELL_BLUE));
    EXPECT_TRUE(occupiedBy(cellAt(3, 1), CELL_BLUE));
    // Exactly three again: booking the old place anew must not add to an earlier list.
    EXPECT_EQ(blue.getPlacementCells().size(), 3u);
}

TEST_F(PlacementTest, ARefusedDropOfAPieceTakenFromTheBoardBooksItsOldPlaceAgain) {
    launch();
    openPuzzle(stage({"3 3 5 5"}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    // Pink goes down first so that (3, 1) and (4, 1), the two cells blue will ask for, are both
    // taken.
    dragOnto(pink, 3, 1);
    dragOnto(blue, 1, 1);
    const Vec2 onBoard = blue.getPosition();
    // Onto pink: refused.
    dragOnto(blue, 3, 1);
    EXPECT_EQ(blue.getPosition(), onBoard);
    EXPECT_FLOAT_EQ(blue.getScale(), 1.0f);
    EXPECT_TRUE(occupiedBy(cellAt(1, 1), CELL_BLUE));
    EXPECT_TRUE(occupiedBy(cellAt(2, 1), CELL_BLUE));
    // The refused drop must leave the other piece's booking as it was.
    EXPECT_TRUE(occupiedBy(cellAt(3, 1), CELL_PINK));
    EXPECT_EQ(blue.getLocalZOrder(), 0);
}

TEST_F(PlacementTest, DuringTheTutorialOnlyADropOnThePiecesOwnCellsIsKept) {
    launch({.tutorial = true});
    openPuzzle(stage({"3 3", "5 5", "1 ."}));
    QelPuzzleOptionLayer& blue = piece(CELL_BLUE);
    const Vec2 home = blue.getOrginalPosition();
    // Row 2 belongs to pink and is still free, so outside the tutorial this drop would be kept;
    // here it sends blue back to the tray.
    dragOnto(blue, 1, 2);
    EXPECT_FALSE(cellAt(1, 2).getOccupied());
    EXPECT_EQ(blue.getPosition(), home);
    EXPECT_FLOAT_EQ(blue.getScale(), QelPuzzleOptionLayer::kTrayScale);
    EXPECT_EQ(blue.getParent(), reinterpret_cast<engine::Node*>(layer().getOptionBGLayer()));
    // On its own cells it moves into the board and is locked there.
    dragOnto(blue, 1, 3);
    EXPECT_TRUE(cellAt(1, 3).getIsCorrectEnum());
    EXPECT_EQ(blue.getParent(), reinterpret_cast<engine::Node*>(&board()));
    EXPECT_EQ(blue.getLocalZOrder(), QelPuzzleOptionLayer::kDraggedZOrder);
    // With interaction off, the next drag cannot pick the piece up, and its cells stay booked as
    // correct.
    EXPECT_FALSE(blue.getUserInteraction());
    dragOnto(blue, 1, 2);
    EXPECT_TRUE(cellAt(1, 3).getIsCorrectEnum());
}

// Each piece lies on the other's cell, so neither is right: completion depends on every cell being
// covered, not on the colours.
TEST_F(PlacementTest, CoveringTheLastCellsWithAWronglyPlacedPieceCompletesTheStage) {
    launch();
    // The level and stage numbers are given because the result is stored under them; the checks
    // below look for stage 7 as completed and stage 8 as unlocked.
    openPuzzle(stage({"3 5"}), 1, 7);
    dragOnto(piece(CELL_PINK), 1, 1);
    // One of the two cells is still open here, so the game-over node must not exist yet.
    EXPECT_EQ(QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(&menu()), nullptr);
    dragOnto(piece(CELL_BLUE), 2, 1);
    EXPECT_NE(QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(&menu()), nullptr);
    EXPECT_TRUE(game().isStageCompleted(1, 7));
    EXPECT_TRUE(game().isStageUnlocked(1, 8));
    EXPECT_TRUE(game().getGamePaused());
}

}  // namespace
