// The difficulty curve's rules on made-up levels, on the shipped stages, and the plot of them.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleDifficultyCurve.h"
#include "tools/stagecheck/QelPuzzleDifficultyPlot.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <numeric>

// The plot's text goes through fontconfig, whose caches live as long as the process and are never
// handed back; that is the library's way, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using Steps = std::vector<long long>;

// Twenty stages rising by one step from `from`.
Steps rising(long long from, int count = 20) {
    // The values count up from the first one, so rising(10) holds 10 to 29 and its first ten
    // stages have the median 14.5.
    Steps steps(static_cast<std::size_t>(count));
    std::iota(steps.begin(), steps.end(), from);
    return steps;
}

// The list is taken by value, so a shared base such as flat stays unchanged between cases. Stage
// numbers start at one: with(flat, 8, 40) writes index 7. A stage outside 1 to the list's size
// would write out of bounds.
Steps with(Steps steps, int stage, long long value) {
    steps[static_cast<std::size_t>(stage - 1)] = value;
    return steps;
}

// The second argument is an index from zero, and the stage itself is left out of its own
// neighbours. With ten neighbours the median is the mean of the middle two: for index 9 these are
// 9 and 11, giving 10. Near either end the window shifts inwards instead of shrinking.
TEST(DifficultyCurveTest, NeighboursAreTheTenNearestStagesOfTheLevel) {
    const Steps steps = rising(1);  // stage n takes n steps
    EXPECT_DOUBLE_EQ(QelPuzzleDifficultyCurve::neighbourMedian(steps, 9), 10.0);   // 5..9 and 11..15
    EXPECT_DOUBLE_EQ(QelPuzzleDifficultyCurve::neighbourMedian(steps, 0), 6.5);    // 2..11
    EXPECT_DOUBLE_EQ(QelPuzzleDifficultyCurve::neighbourMedian(steps, 19), 14.5);  // 10..19
    // A level with fewer than ten other stages uses those it has: the neighbours of 7 are 1 and 3,
    // whose mean is 2.
    EXPECT_DOUBLE_EQ(QelPuzzleDifficultyCurve::neighbourMedian({7, 1, 3}, 0), 2.0);
    // Runs are blocks of ten stages that do not overlap, and a short last block still counts: 21
    // to 25 gives 23.
    EXPECT_EQ(QelPuzzleDifficultyCurve::runMedians(rising(1, 25)), (std::vector<double>{5.5, 15.5, 23.0}));
}

TEST(DifficultyCurveTest, LevelRules) {
    // On a flat level every neighbour median is 10, so the spike limit is exactly 40, and equal
    // run medians are no fault.
    const Steps flat(20, 10);
    const struct {
        const char* what;
        Steps steps;
        std::vector<int> faultStages;
    } cases[] = {
        {"a steady climb", rising(10), {}},
        {"four times the median is still allowed", with(flat, 8, 40), {}},
        {"a spike above four times the median", with(flat, 8, 41), {8}},
        {"a spike at the level's end", with(flat, 20, 41), {20}},
        {"easier stages after hard ones are no spike", with(flat, 8, 1), {}},
        {"a run whose median falls", [] {
             // The first run keeps 100 to 109, median 104.5, and the second becomes all 100. The
             // fall is reported at the first stage of the later run, 11, and no single stage comes
             // near the spike limit.
             Steps s = rising(100);
             for (int i = 10; i < 20; ++i) {
                 s[static_cast<std::size_t>(i)] = 100;
             }
             return s;
         }(),
         {11}},
    };
    // Comparing the whole list of stages also catches extra faults and a changed order, not just a
    // missing one.
    for (const auto& c : cases) {
        std::vector<int> stages;
        for (const QelPuzzleCurveFault& fault : QelPuzzleDifficultyCurve::checkLevel(3, c.steps)) {
            EXPECT_EQ(fault.level, 3) << c.what;
            EXPECT_FALSE(fault.reason.empty()) << c.what;
            stages.push_back(fault.stage);
        }
        EXPECT_EQ(stages, c.faultStages) << c.what;
    }
}

// A level may open anywhere from a quarter of the previous level's closing median up to that
// median, both ends included: with 100 that is 25 to 100. Level 2 is flat here, so these cases do
// not settle whether its start means one stage or a whole run.
TEST(DifficultyCurveTest, LevelsStartAtOrALittleBelowWhereTheLastEnded) {
    const Steps level1(20, 100);  // its last ten: median 100
    const struct {
        long long start;
        bool fault;
    } cases[] = {{100, false}, {25, false}, {24, true}, {101, true}};
    for (const auto& c : cases) {
        const std::vector<QelPuzzleCurveFault> faults =
            QelPuzzleDifficultyCurve::checkGame({level1, Steps(20, c.start)});
        EXPECT_EQ(faults.size(), c.fault ? 1U : 0U) << "level 2 at " << c.start;
        // The guard is needed because front() on an empty list is undefined, and two of the cases
        // expect no fault.
        if (!faults.empty()) {
            EXPECT_EQ(faults.front().level, 2);
            EXPECT_EQ(faults.front().stage, 1);
        }
    }
}

// The echo switch is static and outlives a test, so TearDown turns it on again for the tests that
// follow.
class ShippedCurveTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    // Checks the whole catalogue and sorts the step counts by level, level 1 at index 0. Stages
    // keep the order in which the checker returns them, and the curve takes that position as the
    // stage number.
    static std::vector<Steps> shippedSteps() {
        std::vector<Steps> levels(QelPuzzleStageRules::levelCount);
        for (const QelPuzzleStageOutcome& outcome : QelPuzzleStageChecker::checkCatalogue(QEL_ASSETS_DIR)) {
            levels[static_cast<std::size_t>(outcome.level - 1)].push_back(outcome.report.tiling.steps);
        }
        return levels;
    }
};

TEST_F(ShippedCurveTest, ShippedStagesFollowTheCurve) {
    // ADD_FAILURE does not end the test, so one run lists every fault of the shipped stages.
    for (const QelPuzzleCurveFault& fault : QelPuzzleDifficultyCurve::checkGame(shippedSteps())) {
        ADD_FAILURE() << fault.level << "-" << fault.stage << ": " << fault.reason;
    }
}

// The README shows docs/stage-difficulty.png; it must be what stagecheck --plot draws today.
TEST_F(ShippedCurveTest, CommittedPlotShowsTheShippedStages) {
    // The fresh plot goes to the build directory, so running the test leaves the committed picture
    // untouched.
    const std::filesystem::path drawn = std::filesystem::path(QEL_BINARY_DIR) / "stage-difficulty-test.png";
    ASSERT_TRUE(QelPuzzleDifficultyPlot::writePng(drawn.string(), shippedSteps()));
    cairo_surface_t* fresh = cairo_image_surface_create_from_png(drawn.c_str());
    cairo_surface_t* committed = cairo_image_surface_create_from_png(QEL_DOCS_DIR "/stage-difficulty.png");
    // Cairo hands back an error surface rather than null when a PNG cannot be read, so the status
    // must be checked before size or pixels are used.
    ASSERT_EQ(cairo_surface_status(fresh), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(committed), CAIRO_STATUS_SUCCESS) << "docs/stage-difficulty.png cannot be read";
    const int width = cairo_image_surface_get_width(fresh);
    const int height = cairo_image_surface_get_height(fresh);
    // Equal sizes are a precondition of the loop below, which uses one width and height to index
    // both pictures.
    ASSERT_EQ(cairo_image_surface_get_width(committed), width);
    ASSERT_EQ(cairo_image_surface_get_height(committed), height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may include padding, so each row start is computed from its
        // own surface before the cast to 32-bit pixels.
        const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(fresh) +
                                                               y * cairo_image_surface_get_stride(fresh));
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(committed) +
                                                               y * cairo_image_surface_get_stride(committed));
        for (int x = 0; x < width; ++x) {
            // The mask drops the top byte, which is alpha or unused depending on the surface's
            // format, so only the colour channels are compared.
            differing += (a[x] & 0xFFFFFFU) != (b[x] & 0xFFFFFFU) ? 1 : 0;
        }
    }
    cairo_surface_destroy(fresh);
    cairo_surface_destroy(committed);
    EXPECT_EQ(differing, 0) << "redraw it: stagecheck --plot docs/stage-difficulty.png";
}

}  // namespace
