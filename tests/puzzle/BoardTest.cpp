// The board's rules played on a bare board: what a drop comes to, what it books, and the hints.
#include "src/levels/QelPuzzleBoard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using GridPoint = QelPuzzleBoard::GridPoint;
using Placement = QelPuzzleBoard::Placement;
using Rule = QelPuzzleBoard::Rule;

// A stage from rows of codes, top row first; "." is no cell.
QelPuzzleLevelDetails shape(const std::vector<std::string>& rows) {
    // Codes are the enum's integer values, so "3" turns into the cell type with value 3. std::stoi
    // throws on a word that is neither "." nor a number, which ends the test at a mistyped shape.
    QelPuzzleLevelDetails level;
    std::vector<std::vector<enumCellType>> parsed;
    for (const std::string& row : rows) {
        std::istringstream words(row);
        std::vector<enumCellType> codes;
        for (std::string word; words >> word;) {
            codes.push_back(word == "." ? CELL_NONE : static_cast<enumCellType>(std::stoi(word)));
        }
        parsed.push_back(codes);
    }
    level.rowCount = static_cast<float>(parsed.size());
    // The column count comes from the first row alone, so the rows given must all have the same
    // length; otherwise the flat cell list would no longer match rows times columns.
    level.columnCount = parsed.empty() ? 0.0f : static_cast<float>(parsed.front().size());
    // The level stores its cells bottom row first while the tests write the top row first, so the
    // rows are appended in reverse: {"7 . .", "3 3 5"} is stored as 3 3 5 7 . . with the gaps kept
    // as CELL_NONE.
    for (auto row = parsed.rbegin(); row != parsed.rend(); ++row) {
        level.cells.insert(level.cells.end(), row->begin(), row->end());
    }
    return level;
}

// Turns the board's cell indices into grid points in the order the board reports them. Callers
// compare whole vectors, so that order is part of what they check.
std::vector<GridPoint> coveredBy(const QelPuzzleBoard& board, enumCellType colour) {
    std::vector<GridPoint> points;
    for (std::size_t cell : board.cellsCoveredBy(colour)) {
        points.push_back(board.cells()[cell].at);
    }
    return points;
}

// The cells of a colour's answer: where its piece belongs.
std::vector<GridPoint> ownCells(const QelPuzzleBoard& board, enumCellType colour) {
    // Only the answer is looked at, not what lies on the cell, so the result is the same before
    // and after any move.
    std::vector<GridPoint> points;
    for (const QelPuzzleBoard::Cell& cell : board.cells()) {
        if (cell.answer == colour) {
            points.push_back(cell.at);
        }
    }
    return points;
}

// Nothing is checked against the shape here: the moved points may lie on another colour's cells or
// outside the board, and place() is left to judge that.
std::vector<GridPoint> shifted(const std::vector<GridPoint>& points, int columns, int rows) {
    std::vector<GridPoint> moved;
    for (const GridPoint& point : points) {
        moved.push_back({point.column + columns, point.row + rows});
    }
    return moved;
}

std::string describe(const Placement& p) {
    return std::string("fits ") + (p.fits ? "yes" : "no") + ", correct " + (p.correct ? "yes" : "no") +
           ", accepted " + (p.accepted ? "yes" : "no") + ", solved " + (p.solved ? "yes" : "no");
}

// --- the shape -------------------------------------------------------------------------------------

TEST(BoardTest, CellsRunFromTheBottomRowUpWithinTheShapesBoundingBox) {
    // Points are (column, row) counted from 1 at the bottom left. The bottom row ". 3 14 3" gives
    // (2, 1), (3, 1), (4, 1), and the row above it gives (2, 2), (3, 2).
    const QelPuzzleBoard board(shape({". . . .", ". 5 5 .", ". 3 14 3"}));
    std::vector<GridPoint> order;
    for (const QelPuzzleBoard::Cell& cell : board.cells()) {
        order.push_back(cell.at);
    }
    EXPECT_EQ(order, (std::vector<GridPoint>{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}}));
    // The empty first column and the empty top row do not widen the bounds, so they run from 2 to
    // 4 and from 1 to 2 although the stage is written as four by three.
    EXPECT_EQ(board.minColumn(), 2);
    EXPECT_EQ(board.maxColumn(), 4);
    EXPECT_EQ(board.minRow(), 1);
    EXPECT_EQ(board.maxRow(), 2);
    // (3, 2) is the fifth cell in that order, hence index 4. (4, 2) lies within the bounds but is
    // a gap, and (1, 1) lies outside them; both have no index.
    EXPECT_EQ(board.indexOf({3, 2}), 4u);
    EXPECT_FALSE(board.indexOf({4, 2}).has_value());
    EXPECT_FALSE(board.indexOf({1, 1}).has_value());
    EXPECT_FALSE(board.indexOf(QelPuzzleBoard::kNoCell).has_value());
    // The pre-filled cell starts covered by its own mark, as if placed there correctly.
    const QelPuzzleBoard::Cell& filled = board.cells()[1];
    EXPECT_EQ(filled.occupant, CELL_EMPTY);
    EXPECT_TRUE(filled.correct);
    // One entry for each distinct answer in rising code order, here 3, 5 and 14. The pre-filled
    // mark is listed as well, even though its cell already counts as correct.
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_BLUE, CELL_PINK, CELL_EMPTY}));
    EXPECT_TRUE(board.getCorrectPlacement());
}

// With no cell left to cover the stage counts as solved at once. CELL_NONE is the answer for "no
// colour to hint", and calling initHint() in that state must leave no hint pending.
TEST(BoardTest, AShapeWithoutCellsIsSolvedAndHasNothingToHint) {
    QelPuzzleBoard board(shape({". .", ". ."}));
    EXPECT_TRUE(board.cells().empty());
    EXPECT_TRUE(board.isSolved());
    EXPECT_EQ(board.getNextHint(), CELL_NONE);
    board.initHint();
    EXPECT_TRUE(board.getCorrectPlacement());
    EXPECT_FALSE(board.place(CELL_BLUE, {{1, 1}}, Rule::AnyFit).fits);
}

// --- drops -----------------------------------------------------------------------------------------

struct Move {
    enumCellType colour;
    std::vector<GridPoint> cells;
};

struct DropCase {
    // Doubles as the generated test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* rule;
    std::vector<std::string> rows;
    std::vector<Move> before;  // accepted drops made first
    Move drop;
    // Applies to the drop under test only; the moves in "before" are always played with
    // Rule::AnyFit.
    Rule mode;
    // Filled in the order fits, correct, accepted, solved. The drops that do not fit use {}.
    Placement expected;
};

// GoogleTest finds this overload through the type's namespace and prints the rule's name in place
// of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.rule;
}

class DropTest : public testing::TestWithParam<DropCase> {};

// Each case asks judge() first and then plays the same drop with place(). Getting equal answers
// from both shows that judging left the board as it was, since a booked drop would change what the
// second call sees.
TEST_P(DropTest, TheDropComesToWhatTheRulesSay) {
    const DropCase& c = GetParam();
    QelPuzzleBoard board(shape(c.rows));
    for (const Move& move : c.before) {
        ASSERT_TRUE(board.place(move.colour, move.cells, Rule::AnyFit).accepted);
    }
    const std::vector<GridPoint> heldBefore = coveredBy(board, c.drop.colour);
    const Placement judged = board.judge(c.drop.colour, c.drop.cells, c.mode);
    EXPECT_EQ(judged, c.expected) << describe(judged);
    // The verdict asked beforehand is the drop's, and the booking follows it.
    EXPECT_EQ(board.place(c.drop.colour, c.drop.cells, c.mode), judged);
    // Booking follows fits, not accepted: a drop the tutorial refuses still covers its cells, as
    // with blue on (3, 1) and (4, 1). Where the drop does not fit, the colour holds nothing
    // beforehand in these cases. The comparison is ordered, so fitting drops list their cells from
    // the bottom row up.
    EXPECT_EQ(coveredBy(board, c.drop.colour), c.expected.fits ? c.drop.cells : heldBefore);
    EXPECT_EQ(board.isSolved(), c.expected.solved);
}

// Solved means that every cell is covered, by whatever piece: on "3 5", pink on (1, 1) and blue on
// (2, 1) solve the stage with both pieces wrong. It is also independent of accepted, which is why
// the same drop under Rule::OwnCellsOnly expects accepted no but solved yes. A piece with no cells
// has nothing that could misfit or be wrong, so it fits and is correct.
INSTANTIATE_TEST_SUITE_P(
    Rules, DropTest,
    testing::Values(
        DropCase{"APieceOnItsOwnCellsIsCorrect", {"3 3 5 5"}, {}, {CELL_BLUE, {{1, 1}, {2, 1}}}, Rule::AnyFit,
                 {true, true, true, false}},
        DropCase{"APieceOnFreeCellsOfAnotherColourStaysOutsideTheTutorial", {"3 3 5 5"}, {},
                 {CELL_BLUE, {{3, 1}, {4, 1}}}, Rule::AnyFit, {true, false, true, false}},
        DropCase{"TheTutorialRefusesADropOffThePiecesOwnCells", {"3 3 5 5"}, {}, {CELL_BLUE, {{3, 1}, {4, 1}}},
                 Rule::OwnCellsOnly, {true, false, false, false}},
        DropCase{"TheTutorialKeepsADropOnThePiecesOwnCells", {"3 3 5 5"}, {}, {CELL_BLUE, {{1, 1}, {2, 1}}},
                 Rule::OwnCellsOnly, {true, true, true, false}},
        DropCase{"DropOnOccupiedCellOfOtherColourIsRefused", {"3 3 5 5"}, {{CELL_PINK, {{2, 1}, {3, 1}}}},
                 {CELL_BLUE, {{1, 1}, {2, 1}}}, Rule::AnyFit, {}},
        DropCase{"APieceCellBeyondTheShapeRefusesTheDrop", {"3 3 5 5"}, {}, {CELL_PINK, {{4, 1}, {5, 1}}},
                 Rule::AnyFit, {}},
        DropCase{"APieceCellOverNoCellRefusesTheDrop", {"3 3 5 5"}, {},
                 {CELL_BLUE, {{1, 1}, QelPuzzleBoard::kNoCell}}, Rule::AnyFit, {}},
        DropCase{"AGapInTheShapeRefusesTheDrop", {"2 . . .", "2 2 2 6"}, {}, {CELL_TURQUOISE_BLUE, {{2, 2}}},
                 Rule::AnyFit, {}},
        DropCase{"CellsThePieceHoldsCountAsFreeForIt", {"7 . .", "3 3 5"}, {{CELL_BLUE, {{1, 1}, {2, 1}}}},
                 {CELL_BLUE, {{2, 1}, {3, 1}}}, Rule::AnyFit, {true, false, true, false}},
        DropCase{"APreFilledCellCannotBeCovered", {"14 2", "2 2"}, {}, {CELL_TURQUOISE_GREEN, {{1, 2}, {1, 1}, {2, 1}}},
                 Rule::AnyFit, {}},
        DropCase{"PreFilledCellsNeedNoPieceForTheShapeToBeCovered", {"14 2", "14 2"}, {},
                 {CELL_TURQUOISE_GREEN, {{2, 1}, {2, 2}}}, Rule::AnyFit, {true, true, true, true}},
        DropCase{"CoveringTheLastCellsWithAWrongPieceSolvesTheStage", {"3 5"}, {{CELL_PINK, {{1, 1}}}},
                 {CELL_BLUE, {{2, 1}}}, Rule::AnyFit, {true, false, true, true}},
        DropCase{"AWrongDropThatCoversTheShapeSolvesItThoughTheTutorialRefusesIt", {"3 5"}, {{CELL_PINK, {{1, 1}}}},
                 {CELL_BLUE, {{2, 1}}}, Rule::OwnCellsOnly, {true, false, false, true}},
        // The last free cell gets covered, but the piece gives up (1, 1) for it.
        DropCase{"AMoveGivesUpThePiecesOldCells", {"3 3 5"}, {{CELL_BLUE, {{1, 1}, {2, 1}}}},
                 {CELL_BLUE, {{2, 1}, {3, 1}}}, Rule::AnyFit, {true, false, true, false}},
        DropCase{"APieceWithoutCellsFitsAnywhere", {"3 3"}, {}, {CELL_PINK, {}}, Rule::OwnCellsOnly,
                 {true, true, true, false}}),
    [](const testing::TestParamInfo<DropCase>& test) { return std::string(test.param.rule); });

TEST(BoardTest, ADropVacatesThePiecesOldCellsAndBooksTheNewOnes) {
    // Blue's own cells are (1, 1) and (2, 1). Sliding it one column right keeps (2, 1), which
    // stays correct, frees (1, 1) and takes (3, 1), which belongs to pink and so is covered but
    // not correct.
    QelPuzzleBoard board(shape({"7 . .", "3 3 5"}));
    ASSERT_TRUE(board.place(CELL_BLUE, {{1, 1}, {2, 1}}, Rule::AnyFit).accepted);
    ASSERT_TRUE(board.place(CELL_BLUE, {{2, 1}, {3, 1}}, Rule::AnyFit).accepted);
    // Held as a reference across the vacate() below, so the last check reads the cells as they are
    // after it.
    const auto& cells = board.cells();
    EXPECT_FALSE(cells[*board.indexOf({1, 1})].occupied());
    EXPECT_EQ(cells[*board.indexOf({2, 1})].occupant, CELL_BLUE);
    EXPECT_TRUE(cells[*board.indexOf({2, 1})].correct);
    EXPECT_EQ(cells[*board.indexOf({3, 1})].occupant, CELL_BLUE);
    EXPECT_FALSE(cells[*board.indexOf({3, 1})].correct);
    board.vacate(CELL_BLUE);
    EXPECT_TRUE(coveredBy(board, CELL_BLUE).empty());
    EXPECT_FALSE(cells[*board.indexOf({2, 1})].correct);
}

// A drop that does not fit is not without effect on the board: cells are matched one after
// another, and the piece's earlier booking is already changed when the misfit is found. The other
// piece's cells stay untouched.
TEST(BoardTest, ARefusedDropVacatesTheCellsMatchedBeforeTheMisfit) {
    QelPuzzleBoard board(shape({"3 3 5 5"}));
    ASSERT_TRUE(board.place(CELL_PINK, {{3, 1}, {4, 1}}, Rule::AnyFit).accepted);
    ASSERT_TRUE(board.place(CELL_BLUE, {{1, 1}, {2, 1}}, Rule::AnyFit).accepted);
    // (2, 1) matches (it is blue's own), (3, 1) is pink's: blue keeps only (1, 1) until it is put back.
    EXPECT_FALSE(board.place(CELL_BLUE, {{2, 1}, {3, 1}}, Rule::AnyFit).fits);
    EXPECT_EQ(coveredBy(board, CELL_BLUE), (std::vector<GridPoint>{{1, 1}}));
    EXPECT_EQ(coveredBy(board, CELL_PINK), (std::vector<GridPoint>{{3, 1}, {4, 1}}));
}

TEST(BoardTest, OnlyACorrectDropTakesTheColourOffTheHintListAndVacatingPutsItBack) {
    // Blue belongs on row 3, pink on row 2 and yellow on (1, 1). The first drop puts blue on
    // pink's row: accepted, yet the list keeps 1, 3, 5. On its own row blue leaves the list, and
    // vacating returns it between yellow and pink, not at the end.
    QelPuzzleBoard board(shape({"3 3", "5 5", "1 ."}));
    ASSERT_TRUE(board.place(CELL_BLUE, {{1, 2}, {2, 2}}, Rule::AnyFit).accepted);
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_YELLOW, CELL_BLUE, CELL_PINK}));
    ASSERT_TRUE(board.place(CELL_BLUE, {{1, 3}, {2, 3}}, Rule::AnyFit).correct);
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_YELLOW, CELL_PINK}));
    board.vacate(CELL_BLUE);
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_YELLOW, CELL_BLUE, CELL_PINK}));
}

// --- hints -----------------------------------------------------------------------------------------

struct HintOrderCase {
    const char* what;
    std::vector<enumCellType> placedFirst;  // on their own cells, before any hint
    std::vector<enumCellType> hints;        // each hinted colour is then placed on its own cells
};

TEST(BoardTest, EachHintGoesToTheLowestColourNeitherPlacedNorHintedBefore) {
    const HintOrderCase cases[] = {
        {"nothing placed", {}, {CELL_BLUE, CELL_SKIN, CELL_RED}},
        {"the lowest placed first", {CELL_BLUE}, {CELL_SKIN, CELL_RED}},
        {"the two lowest placed first", {CELL_SKIN, CELL_BLUE}, {CELL_RED}},
        {"every colour placed", {CELL_BLUE, CELL_SKIN, CELL_RED}, {}},
    };
    for (const HintOrderCase& c : cases) {
        // A fresh board for each case, because hints and placements would carry over. Blue (3)
        // owns the right column, skin (7) two cells of the bottom row and red (12) two of the top
        // row, so the rising order is blue, skin, red.
        QelPuzzleBoard board(shape({"12 12 3", "7 7 3"}));
        for (enumCellType colour : c.placedFirst) {
            ASSERT_TRUE(board.place(colour, ownCells(board, colour), Rule::AnyFit).correct) << c.what;
        }
        std::vector<enumCellType> hinted;
        // getNextHint() only asks, so it can be called repeatedly until initHint() gives the hint.
        // The loop ends once each colour has been either placed or hinted.
        while (board.getNextHint() != CELL_NONE) {
            ASSERT_TRUE(board.getCorrectPlacement()) << c.what;
            // The colour has to be read before initHint(), since a hinted colour leaves the list
            // and the next call would name another one.
            const enumCellType colour = board.getNextHint();
            board.initHint();
            EXPECT_FALSE(board.getCorrectPlacement()) << c.what;
            EXPECT_TRUE(board.isHintShown(colour)) << c.what;
            hinted.push_back(colour);
            // Covering the hinted cells settles the pending hint; without this the check at the
            // top of the next round would fail.
            board.place(colour, ownCells(board, colour), Rule::AnyFit);
        }
        EXPECT_EQ(hinted, c.hints) << c.what;
        // hintedColours() still names the colours whose pieces have since been placed correctly.
        // Colours placed without a hint are not in it.
        EXPECT_EQ(board.hintedColours(), (std::vector<enumCellType>(c.hints.begin(), c.hints.end())))
            << c.what;
    }
}

// One colour's hint through a sequence of moves: after each, its count of cells still to cover,
// whether its overlays blink and whether a hint is pending.
struct HintStep {
    const char* what;
    enum class Do { Hint, PlaceOneColumnRight, PlaceOnOwnCells, Vacate } action;
    int remaining;
    bool shown;
    bool pending;
};

TEST(BoardTest, AHintBlinksUntilItsCellsAreCoveredByItsPieceAndAgainWhenTheyAreVacated) {
    // Skin (7) takes six cells; sliding it one column right covers four of them and two of 13's.
    QelPuzzleBoard board(shape({"7 7 7 13", "7 7 7 13", "12 12 12 12"}));
    const std::vector<GridPoint> own = ownCells(board, CELL_SKIN);
    // The steps build on one another, so their order matters. Skin owns columns 1 to 3 of rows 2
    // and 3; one column right it lies on columns 2 to 4, so four of its cells are covered and 6 -
    // 4 = 2 remain. The vacate step shows that blinking and pending are separate: the overlays
    // return, but getCorrectPlacement() stays true.
    const HintStep steps[] = {
        {"the hint for the lowest colour", HintStep::Do::Hint, 6, true, true},
        {"four of six covered", HintStep::Do::PlaceOneColumnRight, 2, true, true},
        {"all six covered", HintStep::Do::PlaceOnOwnCells, 0, false, false},
        {"taken off again: blinking, recounted, yet nothing pending", HintStep::Do::Vacate, 6, true, false},
        {"covered once more", HintStep::Do::PlaceOnOwnCells, 0, false, false},
    };
    for (const HintStep& step : steps) {
        switch (step.action) {
            case HintStep::Do::Hint:
                ASSERT_EQ(board.getNextHint(), CELL_SKIN);
                board.initHint();
                break;
            case HintStep::Do::PlaceOneColumnRight:
                // Only fits is asked for, since two of the six cells belong to another colour and
                // the drop cannot be correct.
                ASSERT_TRUE(board.place(CELL_SKIN, shifted(own, 1, 0), Rule::AnyFit).fits);
                break;
            case HintStep::Do::PlaceOnOwnCells:
                ASSERT_TRUE(board.place(CELL_SKIN, own, Rule::AnyFit).correct);
                break;
            case HintStep::Do::Vacate:
                board.vacate(CELL_SKIN);
                break;
        }
        EXPECT_EQ(board.getHintCellCount(CELL_SKIN), step.remaining) << step.what;
        EXPECT_EQ(board.isHintShown(CELL_SKIN), step.shown) << step.what;
        EXPECT_EQ(!board.getCorrectPlacement(), step.pending) << step.what;
    }
    // A hinted colour never returns to the list: the next hint goes to another colour.
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_RED, CELL_LIGHT_PINK}));
}

TEST(BoardTest, PiecesLyingOnAHintedColoursCellsAreCountedAgain) {
    QelPuzzleBoard board(shape({"3 3 3 5"}));
    // Blue one cell to the right: two of its three cells are its own.
    ASSERT_TRUE(board.place(CELL_BLUE, {{2, 1}, {3, 1}, {4, 1}}, Rule::AnyFit).fits);
    // Blue is still the next hint although two of its cells are covered correctly: a colour leaves
    // the list only when its whole piece is right.
    ASSERT_EQ(board.getNextHint(), CELL_BLUE);
    board.initHint();
    // Giving the hint starts the count at all three cells rather than the one still uncovered, and
    // clears the correct mark on (2, 1) although the piece has not moved. The next drop then
    // counts every cell down from 3 to 0.
    EXPECT_EQ(board.getHintCellCount(CELL_BLUE), 3);
    EXPECT_FALSE(board.cells()[*board.indexOf({2, 1})].correct);
    EXPECT_TRUE(board.cells()[*board.indexOf({2, 1})].hinted);
    ASSERT_TRUE(board.place(CELL_BLUE, {{1, 1}, {2, 1}, {3, 1}}, Rule::AnyFit).correct);
    EXPECT_EQ(board.getHintCellCount(CELL_BLUE), 0);
    EXPECT_FALSE(board.isHintShown(CELL_BLUE));
    EXPECT_TRUE(board.getCorrectPlacement());
}

TEST(BoardTest, VacatingAnUnhintedCellPutsItsColourBackInSortedPlace) {
    // The codes 1, 4 and 9 are yellow, light green and dark blue. Each is placed correctly first,
    // which empties the list.
    QelPuzzleBoard board(shape({"9 9 4 1"}));
    for (enumCellType colour : {CELL_YELLOW, CELL_LIGHT_GREEN, CELL_DARK_BLUE}) {
        ASSERT_TRUE(board.place(colour, ownCells(board, colour), Rule::AnyFit).correct);
    }
    ASSERT_TRUE(board.getAllHintCellType().empty());
    board.vacate(CELL_DARK_BLUE);
    board.vacate(CELL_YELLOW);
    // The second call finds no yellow piece on the board and must not add a second yellow entry.
    board.vacate(CELL_YELLOW);
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_YELLOW, CELL_DARK_BLUE}));
    // Light green still lies on its own cells, so this adds it by hand. It goes between 1 and 9,
    // and the repeated call leaves a single entry.
    board.addForHintArray(CELL_LIGHT_GREEN);
    board.addForHintArray(CELL_LIGHT_GREEN);
    EXPECT_EQ(board.getAllHintCellType(), (std::vector<enumCellType>{CELL_YELLOW, CELL_LIGHT_GREEN, CELL_DARK_BLUE}));
}

}  // namespace
