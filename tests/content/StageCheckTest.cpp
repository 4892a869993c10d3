// The content rules over the shipped stages and over broken stages.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagegen/QelPuzzleStageGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Holds the shipped stages and a set of small hand-made ones against the content rules. The
// shipped files pass through the checker as a whole catalogue, and level by level they are
// compared with what the generator writes now. The hand-made stages go in as text with a level and
// stage number, since the rules depend on both. The fixture only silences the log's echo, and the
// parameterised tests inherit that.
class StageCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

TEST_F(StageCheckTest, EveryShippedStagePasses) {
    const std::vector<QelPuzzleStageOutcome> outcomes = QelPuzzleStageChecker::checkCatalogue(QEL_ASSETS_DIR);
    // The fixed count keeps the loop from passing on an empty or shortened catalogue; it has to
    // change when stages are added or removed.
    EXPECT_EQ(outcomes.size(), 1050U);
    for (const QelPuzzleStageOutcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.report.passed()) << outcome.level << "-" << outcome.stage << ": "
                                             << QelPuzzleStageChecker::faultName(outcome.report.fault) << ": "
                                             << outcome.report.reason;
    }
}

TEST_F(StageCheckTest, PiecesGrowFromThreeToFourteenAcrossTheLevels) {
    const std::vector<QelPuzzleStageOutcome> outcomes = QelPuzzleStageChecker::checkCatalogue(QEL_ASSETS_DIR);
    // The starting values 99 and 0 lie outside the expected range of 3 to 14, so the first outcome
    // replaces both. An empty catalogue would leave them and fail the checks below.
    int fewest = 99, most = 0, lastLevelCells = 0, firstLevelCells = 0;
    for (const QelPuzzleStageOutcome& outcome : outcomes) {
        fewest = std::min(fewest, outcome.report.summary.pieces);
        most = std::max(most, outcome.report.summary.pieces);
        // Levels 1 and 12 have the same number of stages, so comparing their sums of cells is the
        // same as comparing their averages.
        firstLevelCells += outcome.level == 1 ? outcome.report.summary.cells : 0;
        lastLevelCells += outcome.level == 12 ? outcome.report.summary.cells : 0;
    }
    EXPECT_EQ(fewest, 3);
    EXPECT_EQ(most, 14);
    EXPECT_GT(lastLevelCells, 3 * firstLevelCells);  // both levels have 50 stages
}

// One test a level, so the levels are made side by side.
class ShippedLevelTest : public StageCheckTest, public ::testing::WithParamInterface<int> {};

// The comparison is byte for byte, so a change to the generator's output, even in spacing,
// requires the shipped files to be written again.
TEST_P(ShippedLevelTest, ShippedStagesAreExactlyWhatTheGeneratorWrites) {
    const int level = GetParam();
    const std::vector<std::string> texts = QelPuzzleStageGenerator::generateLevel(level);
    // The count must match first, because the stage number is taken from the position in the list:
    // index 0 is stage 1.
    ASSERT_EQ(static_cast<int>(texts.size()), QelPuzzleStageRules::stageCount(level));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int stage = static_cast<int>(i) + 1;
        // Binary mode keeps line endings as they are on disk. A file that cannot be opened yields
        // empty text, so it shows up as a difference here.
        std::ifstream in(std::string(QEL_ASSETS_DIR) + "/" + QelPuzzleStageRules::stagePath(level, stage),
                         std::ios::binary);
        std::ostringstream shipped;
        shipped << in.rdbuf();
        // ASSERT stops at the first differing stage of a level; the other levels are tests of
        // their own and still run.
        ASSERT_EQ(shipped.str(), texts[i]) << "stage " << level << "-" << stage << " differs; rerun stagegen";
    }
}

// Range leaves out its end, so one is added to include the last level. The names become Level1,
// Level2 and so on, which lets a filter pick one level.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, QelPuzzleStageRules::levelCount + 1),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

// One grid can earn different faults by its place: the three-by-three with pieces 0, 1 and 2 has
// several tilings at 1-2, too few pieces at 3-2, and breaks the tutorial rule at 1-1. Only one
// fault is reported, so the order of the checks matters: at 3-2 the piece count is named although
// the same grid also has more than one tiling.
TEST_F(StageCheckTest, BrokenStagesAreRefusedWithTheirReason) {
    const struct {
        const char* what;
        int level;
        int stage;
        const char* text;
        QelPuzzleStageFault fault;
    } cases[] = {
        {"a sound stage", 1, 2, R"([["0","0","0"],["1","0","2"],["1","1","2"]])", QelPuzzleStageFault::none},
        {"two tilings: the pieces also fit turned a quarter round the square", 1, 2,
         R"([["0","0","1"],["2","0","1"],["2","2","1"]])", QelPuzzleStageFault::severalTilings},
        {"the tutorial stage may have two: the tutorial takes each piece only on its own cells", 1, 1,
         R"([["","1",""],["1","1","1"],["0","0","2"],["0","0","2"]])", QelPuzzleStageFault::none},
        {"the tutorial's shape anywhere else", 1, 2, R"([["","1",""],["1","1","1"],["0","0","2"],["0","0","2"]])",
         QelPuzzleStageFault::severalTilings},
        {"disconnected colour", 1, 2, R"([["0","0","1"],["2","2","1"],["0","2","1"]])",
         QelPuzzleStageFault::disconnectedColour},
        {"duplicate shape", 1, 2, R"([["0","0","2"],["1","1","2"],["3","3","3"]])", QelPuzzleStageFault::duplicateShape},
        {"width 10", 3, 5, R"([["0","0","1","1","2","2","3","3","4","4"],["0","5","5","1","6","6","3","7","7","4"]])",
         QelPuzzleStageFault::tooWide},
        {"ragged rows", 1, 2, R"([["0","0","1"],["2","0"],["2","2","1"]])", QelPuzzleStageFault::raggedRows},
        {"not JSON", 1, 2, R"([["0","0","1"])", QelPuzzleStageFault::notParsed},
        {"cell that is no number", 1, 2, R"([["0","0","x"],["2","0","1"],["2","2","1"]])", QelPuzzleStageFault::notParsed},
        {"two shapes", 1, 2, R"([["0","0","","1"],["2","0","","1"],["2","2","","1"]])", QelPuzzleStageFault::shapeSplit},
        {"empty outer column", 1, 2, R"([["0","0","1",""],["2","0","1",""],["2","2","1",""]])",
         QelPuzzleStageFault::emptyEdge},
        {"too few pieces for level 3", 3, 2, R"([["0","0","1"],["2","0","1"],["2","2","1"]])",
         QelPuzzleStageFault::pieceCount},
        {"pre-covered in level 2", 2, 2, R"([["0","0","1","3"],["2","0","1","3"],["2","2","14","3"]])",
         QelPuzzleStageFault::preCoveredTooEarly},
        {"tutorial without colour 0", 1, 1, R"([["3","3","1"],["2","3","1"],["2","2","1"]])",
         QelPuzzleStageFault::tutorial},
        {"tutorial pieces that are one piece turned", 1, 1, R"([["0","0","1"],["2","0","1"],["2","2","1"]])",
         QelPuzzleStageFault::tutorial},
    };
    for (const auto& c : cases) {
        const QelPuzzleStageReport report = QelPuzzleStageChecker::checkStageText(c.text, c.level, c.stage);
        EXPECT_EQ(report.fault, c.fault) << c.what << ": got " << QelPuzzleStageChecker::faultName(report.fault)
                                         << " (" << report.reason << ")";
        // A reason must be present exactly when there is a fault, so a passing stage with leftover
        // text fails too.
        EXPECT_EQ(report.reason.empty(), c.fault == QelPuzzleStageFault::none) << c.what;
    }
}

// A file that is not there has its own fault, apart from notParsed, and the reason names the file
// so that it can be found.
TEST_F(StageCheckTest, MissingFileIsReported) {
    const QelPuzzleStageReport report = QelPuzzleStageChecker::checkStageFile(QEL_TEST_DATA_DIR "/no-such-assets", 1, 1);
    EXPECT_EQ(report.fault, QelPuzzleStageFault::missingFile);
    EXPECT_NE(report.reason.find("level_1-1.json"), std::string::npos);
}

}  // namespace
