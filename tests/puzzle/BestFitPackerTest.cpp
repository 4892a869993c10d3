// The tray's packing arithmetic: splitting and pruning free space, choosing rectangles, and whole
// packings worked out by hand (spacing growth, step-back, shrinking, the hint hole, tie-breaks).
#include "src/levels/QelPuzzleBestFitPacker.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using engine::Rect;
using engine::Size;

QelPuzzlePackItem item(float width, float height, float scale = 1.0f) {
    QelPuzzlePackItem result;
    result.contentSize = Size(width, height);
    result.scaleX = result.scaleY = scale;
    return result;
}

// Overlap with an inside (touching edges do not count).
bool overlaps(const Rect& a, const Rect& b) {
    const Rect common = a.intersection(b);
    return common.size.width > 0 && common.size.height > 0;
}

// No free rectangle ever counts as roomy, so no pass widens the spacing.
const Size hugeCell(1000.0f, 1000.0f);

class BestFitPackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    QelPuzzleBestFitPacker packer_;
};

TEST_F(BestFitPackerTest, SplittingLeavesTheFourMaximalLeftoversInOrder) {
    const Rect free(0, 0, 10, 10);
    const struct {
        const char* what;
        Rect used;
        bool overlaps;
        std::vector<Rect> leftovers;
    } cases[] = {
        {"inside", {2, 3, 4, 5}, true, {{0, 0, 10, 3}, {0, 8, 10, 2}, {0, 0, 2, 10}, {6, 0, 4, 10}}},
        {"over the lower left corner", {-2, -2, 5, 5}, true, {{0, 3, 10, 7}, {3, 0, 7, 10}}},
        {"covering it", {-1, -1, 20, 20}, true, {}},
        {"touching the right edge", {10, 0, 5, 5}, false, {}},
        {"touching the left edge", {-5, 0, 5, 5}, false, {}},
        {"touching the top edge", {0, 10, 5, 5}, false, {}},
    };
    for (const auto& c : cases) {
        packer_.setFreeRects({});
        EXPECT_EQ(packer_.split_free_node(free, c.used), c.overlaps) << c.what;
        EXPECT_EQ(packer_.getFreeRects(), c.leftovers) << c.what;
    }
}

TEST_F(BestFitPackerTest, PlacingReplacesOnlyOverlappedRectanglesAndPrunes) {
    packer_.setFreeRects({{0, 0, 10, 10}});
    packer_.place_rect({0, 0, 4, 3});
    EXPECT_EQ(packer_.getFreeRects(), (std::vector<Rect>{{0, 3, 10, 7}, {4, 0, 6, 10}}));
    // The first rectangle is untouched; the second leaves a piece above, which the first does not
    // contain, so both stay.
    packer_.place_rect({4, 0, 6, 2});
    EXPECT_EQ(packer_.getFreeRects(), (std::vector<Rect>{{0, 3, 10, 7}, {4, 2, 6, 8}}));
    // Leftovers the other free rectangle already covers are pruned.
    packer_.setFreeRects({{0, 0, 10, 10}});
    packer_.place_rect({0, 0, 10, 4});
    EXPECT_EQ(packer_.getFreeRects(), (std::vector<Rect>{{0, 4, 10, 6}}));
}

TEST_F(BestFitPackerTest, PruningDropsContainedAndRepeatedRectangles) {
    packer_.setFreeRects({{0, 0, 5, 5}, {0, 0, 10, 10}, {1, 1, 2, 2}, {0, 0, 10, 10}, {5, 5, 10, 10}});
    packer_.prune_free_list();
    EXPECT_EQ(packer_.getFreeRects(), (std::vector<Rect>{{0, 0, 10, 10}, {5, 5, 10, 10}}));
    EXPECT_TRUE(QelPuzzleBestFitPacker::is_contained_in({1, 1, 9, 9}, {0, 0, 10, 10}));
    EXPECT_FALSE(QelPuzzleBestFitPacker::is_contained_in({1, 1, 10, 9}, {0, 0, 10, 10}));
}

TEST_F(BestFitPackerTest, TheRectangleWithTheLeastAreaLeftWinsThenTheShorterLeftoverThenTheEarlier) {
    const struct {
        const char* what;
        std::vector<Rect> free;
        Rect expected;
        int area;
        int shortSide;
    } cases[] = {
        {"least area left", {{0, 0, 10, 4}, {20, 0, 4, 10}, {40, 0, 6, 6}}, {40, 0, 4, 4}, 20, 2},
        {"equal area, shorter leftover side", {{20, 0, 8, 5}, {0, 0, 10, 4}}, {0, 0, 4, 4}, 24, 0},
        {"full tie, the earlier", {{0, 0, 8, 5}, {20, 0, 5, 8}}, {0, 0, 4, 4}, 24, 1},
        {"fractional sides truncated", {{0, 0, 10.5f, 4.7f}}, {0, 0, 4, 4}, 33, 0},
        {"nothing large enough", {{0, 0, 3.9f, 10}, {10, 0, 10, 3}}, {0, 0, 0, 0}, QelPuzzleBestFitPacker::noFit,
         QelPuzzleBestFitPacker::noFit},
    };
    for (const auto& c : cases) {
        packer_.setFreeRects(c.free);
        int area = QelPuzzleBestFitPacker::noFit;
        int shortSide = QelPuzzleBestFitPacker::noFit;
        EXPECT_EQ(packer_.bestFitAlgorithm(4, 4, area, shortSide), c.expected) << c.what;
        EXPECT_EQ(area, c.area) << c.what;
        EXPECT_EQ(shortSide, c.shortSide) << c.what;
    }
}

TEST_F(BestFitPackerTest, OnePassPlacesTheBestScoringPieceFirstWithTheSpacingAdded) {
    // 30 x 20 leaves less of the bin than 10 x 10, so it goes first; 10 x 10 then takes the
    // narrower leftover.
    ASSERT_TRUE(packer_.pack({item(9, 9), item(29, 19)}, {100, 100}, hugeCell, std::nullopt));
    const std::vector<QelPuzzlePackItem>& items = packer_.getItems();
    EXPECT_EQ(items[1].rect, Rect(0, 0, 30, 20));
    EXPECT_EQ(items[0].rect, Rect(30, 0, 10, 10));
    EXPECT_EQ(items[1].centre(), engine::Vec2(15, 10));
    EXPECT_EQ(items[0].centre(), engine::Vec2(35, 5));
    EXPECT_EQ(packer_.getSpacing(), 1);
    EXPECT_EQ(packer_.getPassCount(), 1);
    EXPECT_FALSE(packer_.getPackingFailed());
    EXPECT_FALSE(items[0].sentAway);
}

TEST_F(BestFitPackerTest, PiecesWithEqualScoresGoInTheirOrderAndALowerShortSideBeatsOrder) {
    ASSERT_TRUE(packer_.pack({item(10, 10), item(10, 10)}, {100, 100}, hugeCell, std::nullopt));
    EXPECT_EQ(packer_.getItems()[0].rect.origin, engine::Vec2(0, 0));
    // Both leave 500 of the 20 x 30 bin; the 20 x 5 one leaves no width, the 10 x 10 one leaves 10.
    ASSERT_TRUE(packer_.pack({item(9, 9), item(19, 4)}, {20, 30}, hugeCell, std::nullopt));
    EXPECT_EQ(packer_.getItems()[1].rect, Rect(0, 0, 20, 5));
}

TEST_F(BestFitPackerTest, SpacingGrowsWhileRoomyGapsRemain) {
    // One 9 x 9 piece in a 100 x 100 bin with 40-point cells: both leftovers stay roomier than a
    // cell until the piece takes 60 x 60, so the spacing climbs by 2 a pass from 1 to 51.
    ASSERT_TRUE(packer_.pack({item(9, 9)}, {100, 100}, {40, 40}, std::nullopt));
    EXPECT_EQ(packer_.getSpacing(), 51);
    EXPECT_EQ(packer_.getPassCount(), 26);
    EXPECT_EQ(packer_.getItems()[0].rect, Rect(0, 0, 60, 60));
    EXPECT_EQ(packer_.getItems()[0].centre(), engine::Vec2(30, 30));
    EXPECT_FALSE(packer_.getPackingFailed());
}

TEST_F(BestFitPackerTest, AfterTheSpacingOutgrowsTheBinItStepsBackAndTheFirstFittingPassStands) {
    // Two 40 x 40 pieces stacked on the left of a 100 x 100 bin with 10-point cells: the spacing
    // goes 1, 3, 5, 6, ..., 11; at 11 the second piece (51 x 51) no longer fits, so it steps back
    // to 10 and that pass (50 x 50 each) stands.
    ASSERT_TRUE(packer_.pack({item(40, 40), item(40, 40)}, {100, 100}, {10, 10}, std::nullopt));
    EXPECT_TRUE(packer_.getPackingFailed());
    EXPECT_EQ(packer_.getSpacing(), 10);
    EXPECT_EQ(packer_.getPassCount(), 10);
    EXPECT_EQ(packer_.getItems()[0].rect, Rect(0, 0, 50, 50));
    EXPECT_EQ(packer_.getItems()[1].rect, Rect(0, 50, 50, 50));
    EXPECT_EQ(packer_.getItems()[1].centre(), engine::Vec2(25, 75));
}

TEST_F(BestFitPackerTest, PiecesThatDoNotFitShrinkTogetherByAStepUntilTheyDo) {
    // 100 x 100 at 0.6 needs 61, at 0.55 56, at 0.5 51: all too big for 50 x 50; at 0.45 (held as
    // 0.44999999) the product rounds to 45, so the side is 46. The other piece shrinks along with it.
    ASSERT_TRUE(packer_.pack({item(100, 100, 0.6f), item(1, 1, 0.6f)}, {50, 50}, hugeCell, std::nullopt));
    const std::vector<QelPuzzlePackItem>& items = packer_.getItems();
    EXPECT_EQ(packer_.getPassCount(), 4);
    EXPECT_EQ(packer_.getSpacing(), 1);
    EXPECT_FLOAT_EQ(items[0].scaleX, 0.45f);
    EXPECT_EQ(items[0].scaleY, items[0].scaleX);
    EXPECT_FLOAT_EQ(items[1].scaleX, 0.45f);
    EXPECT_EQ(items[0].rect, Rect(0, 0, 46, 46));
    EXPECT_FLOAT_EQ(packer_.getSmallestScale(), 0.45f);
}

TEST_F(BestFitPackerTest, AtTheSmallestScalePackingStopsAndLeavesTheRestAway) {
    // The big piece needs 21 points even at scale 0.2 in a 10 x 10 bin; the small one fits.
    EXPECT_FALSE(packer_.pack({item(100, 100, 0.6f), item(10, 10, 0.6f)}, {10, 10}, hugeCell, std::nullopt));
    const std::vector<QelPuzzlePackItem>& items = packer_.getItems();
    EXPECT_EQ(packer_.getPassCount(), 9);  // 0.6 down to 0.2 in eight steps
    EXPECT_LE(items[0].scaleX, QelPuzzleBestFitPacker::minScale);
    EXPECT_GT(items[0].scaleX, 0.19f);
    EXPECT_FALSE(items[0].packed);
    EXPECT_TRUE(items[0].sentAway);
    EXPECT_TRUE(items[1].packed);
    EXPECT_EQ(items[1].rect, Rect(0, 0, 2, 2));  // 10 x 0.19999996 + 1 truncates to 2
    const std::vector<std::string> lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].rfind("QelPuzzleBestFitPacker: 1 of 2 pieces do not fit a 10.0 x 10.0 tray", 0), 0u) << lines[0];
}

TEST_F(BestFitPackerTest, APieceAlreadyAtTheSmallestScaleIsNotShrunk) {
    EXPECT_FALSE(packer_.pack({item(100, 100, 0.2f)}, {10, 10}, hugeCell, std::nullopt));
    EXPECT_EQ(packer_.getItems()[0].scaleX, 0.2f);
    EXPECT_EQ(packer_.getPassCount(), 1);
}

TEST_F(BestFitPackerTest, TheHintRectangleIsCutOutBeforeEveryPass) {
    // With the lower right quarter taken, a 60-wide piece only fits above it.
    ASSERT_TRUE(packer_.pack({item(59, 9)}, {100, 100}, hugeCell, Rect(50, 0, 50, 50)));
    EXPECT_EQ(packer_.getItems()[0].rect, Rect(0, 50, 60, 10));
    // Growing spacing restarts the packing; the hole is cut again each time.
    ASSERT_TRUE(packer_.pack({item(9, 9)}, {100, 100}, {30, 30}, Rect(0, 0, 20, 20)));
    EXPECT_GT(packer_.getSpacing(), 1);
    EXPECT_FALSE(overlaps(packer_.getItems()[0].rect, Rect(0, 0, 20, 20)));
}

// Many mixes of pieces and bins: placed rectangles stay inside the bin, off each other and off the
// hint hole (touching edges is allowed), whatever the tuning did.
TEST_F(BestFitPackerTest, PlacedRectanglesNeverOverlapEachOtherOrTheHint) {
    const Rect hint(300, 0, 92, 92);
    for (int mix = 0; mix < 40; ++mix) {
        std::vector<QelPuzzlePackItem> items;
        for (int i = 0; i < 3 + mix % 12; ++i) {
            items.push_back(item(52.0f * (1 + (i * 7 + mix) % 4), 52.0f * (1 + (i * 5 + mix * 3) % 3), 0.6f));
        }
        const Size bin(453.12f, 150.0f + 8.0f * static_cast<float>(mix));
        packer_.pack(items, bin, {51.92f, 51.92f}, mix % 2 == 0 ? std::optional<Rect>(hint) : std::nullopt);
        const std::vector<QelPuzzlePackItem>& packed = packer_.getItems();
        for (std::size_t a = 0; a < packed.size(); ++a) {
            if (!packed[a].packed) {
                continue;
            }
            const Rect& ra = packed[a].rect;
            EXPECT_TRUE(QelPuzzleBestFitPacker::is_contained_in(ra, Rect(0, 0, bin.width, bin.height))) << mix;
            EXPECT_FALSE(mix % 2 == 0 && overlaps(ra, hint)) << mix << " piece " << a;
            for (std::size_t b = a + 1; b < packed.size(); ++b) {
                EXPECT_FALSE(packed[b].packed && overlaps(ra, packed[b].rect)) << mix << " pieces " << a << " and " << b;
            }
        }
    }
}

TEST_F(BestFitPackerTest, AnEmptyTrayIsPackedAtOnce) {
    EXPECT_TRUE(packer_.pack({}, {100, 100}, {10, 10}, std::nullopt));
    EXPECT_EQ(packer_.getSpacing(), 1);
    EXPECT_EQ(packer_.getSmallestScale(), 1.0f);
}

}  // namespace
