// Building the board: cell layout, bounding box, panel rectangle, pieces and their shuffled order.
#include "GameplayTestFixture.h"

#include <map>
#include <random>
#include <set>

#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"

namespace {

using engine::Vec2;

class BoardBuildTest : public GameplayTest {};

// Rows are written top first, but grid IDs count from 1 at the bottom left: ". 3 3 3" becomes row
// 1 with columns 2 to 4, and ". 5 5 ." row 2 with columns 2 and 3.
TEST_F(BoardBuildTest, CellsRunFromTheBottomRowUpAndKeepTheShapesLayout) {
    launch();
    // A blank top row and a blank left column lie outside the shape's bounding box.
    openPuzzle(stage({". . . .", ". 5 5 .", ". 3 3 3"}));
    const engine::Size cell = layer().getCellSize();

    std::vector<Vec2> ids;
    for (QelPuzzleGridCell* gridCell : board().getAllGridCells()) {
        ids.push_back(gridCell->getGridID());
    }
    EXPECT_EQ(ids, (std::vector<Vec2>{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}}));
    // Positions are cell centres measured from the bounding box, not the grid. The box starts at
    // column 2, row 1, so cell (3, 2) is one column and one row in, which puts its centre at 1.5
    // cells both ways.
    EXPECT_EQ(cellAt(3, 2).getPosition(), Vec2(1.5f * cell.width, 1.5f * cell.height));
    EXPECT_EQ(board().getBaseCellLayer()->getContentSize(), engine::Size(3 * cell.width, 2 * cell.height));
    // The board spans the whole grid; the cell holder sits in its middle.
    EXPECT_EQ(board().getContentSize(), engine::Size(4 * cell.width, 3 * cell.height));
    EXPECT_EQ(board().getBaseCellLayer()->getPosition(), Vec2(2 * cell.width, 1.5f * cell.height));

    const engine::Rect holder = game().getWorldRect(board().getBaseCellLayer());
    EXPECT_EQ(board().getGameplayRect(), holder);
    // The panel is the holder grown by one cell on every side: the origin moves back by one cell
    // and each size gains two, so 3 × 2 cells become 5 × 4.
    const engine::Rect panel = board().getAnswerPanelRect();
    EXPECT_FLOAT_EQ(panel.origin.x, holder.origin.x - cell.width);
    EXPECT_FLOAT_EQ(panel.origin.y, holder.origin.y - cell.height);
    EXPECT_FLOAT_EQ(panel.size.width, holder.size.width + 2 * cell.width);
    EXPECT_FLOAT_EQ(panel.size.height, holder.size.height + 2 * cell.height);
    // Each colour is listed once, although blue has three cells and pink two.
    EXPECT_EQ(board().getAllHintCellType(), (std::vector<enumCellType>{CELL_BLUE, CELL_PINK}));
}

TEST_F(BoardBuildTest, EachColourIsOnePieceWithItsCellsInBoardOrderAndTheLowerLeftCellFirst) {
    launch();
    openPuzzle(stage({"5 5 .", "5 3 3"}));
    const engine::Size cell = layer().getCellSize();
    // An assertion, since the piece looked up next has to exist.
    ASSERT_EQ(board().getOptionalLayers().size(), 2u);

    // Pink covers grid cells (1, 1), (1, 2) and (2, 2). Its positions are cell centres counted
    // from its own lower left corner, in the board's order, bottom row first.
    QelPuzzleOptionLayer& pink = piece(CELL_PINK);
    EXPECT_EQ(pink.getCellPositions(), (std::vector<Vec2>{{0.5f * cell.width, 0.5f * cell.height},
                                                         {0.5f * cell.width, 1.5f * cell.height},
                                                         {1.5f * cell.width, 1.5f * cell.height}}));
    // The size is that of the piece's bounding box, so the empty fourth square counts, and it is
    // given before tray scale is applied.
    EXPECT_EQ(pink.getContentSize(), engine::Size(2 * cell.width, 2 * cell.height));
    // Guards the index 2 below. The children follow the order of the cell positions, so the third
    // child sits at the third position.
    ASSERT_EQ(pink.getChildrenCount(), 3u);
    EXPECT_EQ(pink.getChildren()[2]->getPosition(), Vec2(1.5f * cell.width, 1.5f * cell.height));
    // Packed into the tray at tray scale, centred on its packed rectangle, and at home there.
    EXPECT_FLOAT_EQ(pink.getScale(), QelPuzzleOptionLayer::kTrayScale);
    EXPECT_EQ(pink.getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(pink.getOrginalPosition(), pink.getPosition());
    EXPECT_EQ(pink.getParent(), reinterpret_cast<engine::Node*>(layer().getOptionBGLayer()));
}

TEST_F(BoardBuildTest, PreFilledCellsShowTheEmptyMarkAndCountAsCoveredByColourFourteen) {
    launch();
    openPuzzle(stage({"14 2", "2 2"}));
    // The 14 is in the upper row of two, hence row 2 in grid IDs. The cell counts as occupied and
    // correct from the start, with no piece ever dropped on it.
    QelPuzzleGridCell& filled = cellAt(1, 2);
    EXPECT_TRUE(filled.getOccupied());
    EXPECT_TRUE(filled.getIsCorrectEnum());
    EXPECT_EQ(filled.getOccupiedType(), CELL_EMPTY);
    // A cell may have other children, so all are searched; the cast gives null for those that are
    // not sprites, and one match is enough.
    bool showsMark = false;
    for (engine::Node* child : filled.getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            showsMark = showsMark || sprite->getImageName() == "Gameplay/Empty.png";
        }
    }
    EXPECT_TRUE(showsMark);
    // No piece for it, yet it is a colour of the hint list.
    EXPECT_EQ(board().getOptionalLayers().size(), 1u);
    EXPECT_EQ(board().getAllHintCellType(), (std::vector<enumCellType>{CELL_TURQUOISE_GREEN, CELL_EMPTY}));
}

// --- the shuffle ---------------------------------------------------------------------------------------

std::vector<int> shuffled(std::uint32_t seed, int count) {
    // Each item is its own starting index, so the result reads directly as "place p now holds the
    // item that began at order[p]".
    std::vector<int> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items[static_cast<std::size_t>(i)] = i;
    }
    QelPuzzlePieceShuffle::shuffle(items, seed);
    return items;
}

// A seed is one order on every platform (SeededRandom's shuffle), and every 32-bit seed is its own.
TEST(PieceShuffle, ASeedIsTheSameOrderEverywhere) {
    // A pinned order: any change to the generator, or to how the shuffle draws from it, fails here
    // even if the result is still evenly spread.
    EXPECT_EQ(shuffled(424242, 8), (std::vector<int>{7, 0, 2, 5, 1, 6, 3, 4}));
    // Seeds 0 and 2147483648 (only the top bit set) are the ones a generator could fold onto 1, by
    // replacing a zero state or by dropping the top bit first.
    EXPECT_NE(shuffled(0, 8), shuffled(1, 8));
    EXPECT_NE(shuffled(2147483648u, 8), shuffled(1, 8));
}

// Each of the 16 item and place pairs is expected 40000 / 4 = 10000 times, give or take 500. The
// seeds are fixed, so the counts are the same on every run.
TEST(PieceShuffle, EveryItemIsEquallyLikelyInEveryPlace) {
    constexpr int kItems = 4;
    constexpr int kRuns = 40000;
    std::map<std::pair<int, int>, int> seen;
    for (int seed = 1; seed <= kRuns; ++seed) {
        // The largest seed is 40000 × 7919 = 316,760,000, which fits in 32 bits, so no seed wraps
        // round and none is used twice.
        const std::vector<int> order = shuffled(static_cast<std::uint32_t>(seed) * 7919u, kItems);
        for (int place = 0; place < kItems; ++place) {
            ++seen[{order[static_cast<std::size_t>(place)], place}];
        }
    }
    // A pair that never came up has no entry here, but the other three items at that place would
    // then average 13,333 and fail instead.
    for (const auto& [itemAndPlace, count] : seen) {
        EXPECT_NEAR(count, kRuns / kItems, kRuns / kItems / 20) << itemAndPlace.first << " at " << itemAndPlace.second;
    }
}

// The empty list matters on its own: an unsigned size() - 1 would wrap round to a huge bound
// there.
TEST(PieceShuffle, FewerThanTwoItemsStayAsTheyAre) {
    EXPECT_EQ(shuffled(12345, 1), std::vector<int>{0});
    EXPECT_TRUE(shuffled(12345, 0).empty());
}

TEST_F(BoardBuildTest, TheSeedOverrideMakesEveryBoardComeOutTheSame) {
    launch();
    QelPuzzlePieceShuffle::setSeedOverride(99);
    // Copies the colours out by value, so the first order can still be compared after
    // createLevel() has built the board again.
    const auto colours = [this] {
        std::vector<enumCellType> order;
        for (QelPuzzleOptionLayer* p : board().getOptionalLayers()) {
            order.push_back(p->getCellType());
        }
        return order;
    };
    // Twelve cells of twelve colours make twelve one-cell pieces, so the list of colours shows the
    // complete order.
    const QelPuzzleLevelDetails record = stage({"0 1 2 3", "4 5 6 7", "8 9 10 11"});
    openPuzzle(record);
    const std::vector<enumCellType> first = colours();
    board().createLevel();
    EXPECT_EQ(colours(), first);
    // The shuffle of the creation order: rows from the bottom up, left to right.
    std::vector<enumCellType> expected{CELL_ORANGE,       CELL_DARK_BLUE, CELL_BRIGHT_GREEN,   CELL_YELLOW_OCHRE,
                                       CELL_LIGHT_GREEN,  CELL_PINK,      CELL_TURQUOISE_BLUE, CELL_SKIN,
                                       CELL_VIOLET,       CELL_YELLOW,    CELL_TURQUOISE_GREEN, CELL_BLUE};
    // Shuffling the colours stands in for shuffling the pieces: the order depends on the seed and
    // the number of items, not on what the items are.
    QelPuzzlePieceShuffle::shuffle(expected, 99);
    EXPECT_EQ(first, expected);
}

}  // namespace
