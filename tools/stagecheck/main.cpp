// stagecheck [--stages] [--plot FILE] [assets-dir]: checks every stage file and the difficulty curve,
// prints a table per level (and with --stages a line per stage), optionally draws the difficulty
// plot; exits 1 on any fault.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleDifficultyCurve.h"
#include "tools/stagecheck/QelPuzzleDifficultyPlot.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagecheck/QelPuzzleTrayPackingCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the stage checks, prints their tables and turns the faults found into the exit status. main
// reads the options, has the catalogue checked, and sorts the outcomes into per-level spreads for
// the stages that passed and per-level step lists for all of them. The step lists then feed the
// difficulty table, the curve check and the plot, so they must be filled first; the tray packing
// reads the stage files afresh. The parts add to one failure count: none gives 0, some give 1, and
// a bad command line gives 2 before any checking.
struct Spread {
    // Starts above the values expected, so the first one added replaces it. Until then it is no
    // real minimum, and callers must not print it.
    int minimum = 1 << 30;
    int maximum = 0;
    long total = 0;

    void add(int value) {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        total += value;
    }
    // The spread does not count its values, so the caller must pass how many were added.
    double mean(int count) const { return count > 0 ? static_cast<double>(total) / count : 0.0; }
};

// `stages` is the divisor for all four means, so each stage counted must add exactly one value to
// every spread.
struct LevelLine {
    int stages = 0;
    Spread pieces, cells, preCovered, rows;
};

// Packs every stage's tray on each screen the game is laid out for; a stage whose pieces need the
// packer's smallest scale (or do not fit at all) fails. Returns the number of such stages.
int checkTrayPacking(const std::string& assets) {
    constexpr int shuffles = 7;
    int failures = 0;
    // Each screen is judged on its own, so a stage that fails on both is printed twice and counts
    // as two failures.
    for (const QelPuzzleScreenFrame& frame :
         {QelPuzzleTrayPackingCheck::tallPhone(assets), QelPuzzleTrayPackingCheck::tablet(assets)}) {
        const std::vector<QelPuzzleTrayOutcome> outcomes =
            QelPuzzleTrayPackingCheck::packCatalogue(assets, frame, shuffles);
        float smallest = 1.0f;
        const QelPuzzleTrayOutcome* worst = nullptr;
        int shrunk = 0, hintBelow = 0, floor = 0;
        for (const QelPuzzleTrayOutcome& outcome : outcomes) {
            if (!outcome.read) {
                continue;
            }
            const QelPuzzleTrayPacking& p = outcome.packing;
            // Pieces start at scale 0.6. The lower cutoff leaves a little slack, so 0.599 is not
            // counted as shrunk but 0.58 is.
            shrunk += p.smallestScale < 0.59f ? 1 : 0;
            hintBelow += p.hintBelow ? 1 : 0;
            // The null test lets the first readable stage in even at scale 1, so a stage is named
            // whenever one was read. On a tie the earlier stage stays. The pointer is good only
            // while `outcomes` is unchanged.
            if (worst == nullptr || p.smallestScale < smallest) {
                smallest = p.smallestScale;
                worst = &outcome;
            }
            if (QelPuzzleTrayPackingCheck::needsFloor(p)) {
                ++floor;
                std::printf("FAIL %d-%d: tray on the %s: %s (tray %.1f x %.1f)\n", outcome.level, outcome.stage,
                            frame.name.c_str(), p.packed ? "pieces shrunk to the smallest scale" : "pieces left out",
                            p.tray.width, p.tray.height);
            }
        }
        std::printf("tray packing on the %s (%d orders a stage): smallest piece scale %.2f", frame.name.c_str(),
                    shuffles + 1, smallest);
        if (worst != nullptr) {
            std::printf(" (stage %d-%d)", worst->level, worst->stage);
        }
        std::printf(", %d stages shrunk below 0.6, %d with the hint button in the tray, %d at the floor\n", shrunk,
                    hintBelow, floor);
        failures += floor;
    }
    return failures;
}

void printStage(const QelPuzzleStageOutcome& outcome) {
    const QelPuzzleStageReport& r = outcome.report;
    std::printf("%2d-%-3d | %6d %5d %11d | ", outcome.level, outcome.stage, r.summary.pieces, r.summary.cells,
                r.summary.preCovered);
    // With no first move there is no search result worth showing, and dashes keep zeros from
    // reading as measured figures. The last dash is 17 wide to match the 8 + 4 + 5 characters of
    // the line below.
    if (r.tiling.firstMoves == 0) {
        std::printf("%7s %10s %17s\n", "-", "-", "-");
        return;
    }
    std::printf("%7d %10lld %8d of %5d\n", r.tiling.tilings, r.tiling.steps, r.tiling.wrongFirstMoves,
                r.tiling.firstMoves);
}

// Per level: the most tilings any stage has, the spread of the steps, the wrong first moves, where
// the level starts and ends (medians of its first and last ten), and its highest stage against the
// median of the ten around it.
void printDifficulty(const std::vector<QelPuzzleStageOutcome>& outcomes,
                     const std::vector<std::vector<long long>>& steps) {
    std::printf("level | tilings max | steps min median max | wrong first moves median | starts ends | "
                "worst spike\n");
    for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
        // Levels count from 1 and the lists from 0, so `steps` must hold a list for each level,
        // even an empty one.
        const std::vector<long long>& own = steps[static_cast<std::size_t>(level - 1)];
        int tilings = 0;
        std::vector<long long> wrong;
        // Failed stages are included here, unlike in the table of pieces and cells, so the two
        // tables can cover different stages.
        for (const QelPuzzleStageOutcome& outcome : outcomes) {
            if (outcome.level == level) {
                tilings = std::max(tilings, outcome.report.tiling.tilings);
                wrong.push_back(outcome.report.tiling.wrongFirstMoves);
            }
        }
        double spike = 0.0;
        for (std::size_t i = 0; i < own.size(); ++i) {
            const double around = QelPuzzleDifficultyCurve::neighbourMedian(own, static_cast<int>(i));
            // A stage of 600 steps among neighbours with a median of 200 gives 3.00x. A median of
            // zero gives no ratio and counts as 0.
            spike = std::max(spike, around > 0 ? static_cast<double>(own[i]) / around : 0.0);
        }
        const std::vector<double> runs = QelPuzzleDifficultyCurve::runMedians(own);
        // The empty tests matter because there is no smallest, largest, first or last element to
        // read in an empty list. The plain 0 still becomes a long long through the other branch,
        // as %lld requires.
        std::printf("%5d | %11d | %9lld %6.0f %7lld | %24.0f | %6.0f %5.0f | %9.2fx\n", level, tilings,
                    own.empty() ? 0 : *std::min_element(own.begin(), own.end()),
                    QelPuzzleDifficultyCurve::median(own), own.empty() ? 0 : *std::max_element(own.begin(), own.end()),
                    QelPuzzleDifficultyCurve::median(wrong), runs.empty() ? 0.0 : runs.front(),
                    runs.empty() ? 0.0 : runs.back(), spike);
    }
}

struct Options {
    bool stages = false;
    std::string plot;
    // The directory set at build time stands unless the command line names another.
    std::string assets = QEL_ASSETS_DIR;
    bool valid = true;
};

Options readOptions(int argc, char** argv) {
    Options options;
    bool assetsGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stages") == 0) {
            options.stages = true;
        } else if (std::strcmp(argv[i], "--plot") == 0 && i + 1 < argc) {
            options.plot = argv[++i];
        } else if (argv[i][0] != '-' && !assetsGiven) {
            options.assets = argv[i];
            assetsGiven = true;
        } else {
            options.valid = false;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    if (!options.valid) {
        std::fprintf(stderr, "usage: stagecheck [--stages] [--plot FILE] [assets-dir]\n");
        return 2;
    }
    const std::string& assets = options.assets;
    engine::Log::setEchoToStderr(false);

    LevelLine lines[QelPuzzleStageRules::levelCount];
    int failures = 0;
    const std::vector<QelPuzzleStageOutcome> outcomes = QelPuzzleStageChecker::checkCatalogue(assets);
    std::vector<std::vector<long long>> steps(QelPuzzleStageRules::levelCount);
    if (options.stages) {
        std::printf("stage  | pieces cells pre-covered | tilings      steps wrong first moves\n");
    }
    for (const QelPuzzleStageOutcome& outcome : outcomes) {
        const QelPuzzleStageReport& report = outcome.report;
        if (options.stages) {
            printStage(outcome);
        }
        // Added before the pass test, so failed stages keep their place. The curve check gets
        // nothing but these lists, so a skipped stage would shift all later ones and faults would
        // name the wrong stage. This relies on the outcomes coming in stage order.
        steps[static_cast<std::size_t>(outcome.level - 1)].push_back(report.tiling.steps);
        if (!report.passed()) {
            ++failures;
            std::printf("FAIL %d-%d: %s: %s\n", outcome.level, outcome.stage,
                        QelPuzzleStageChecker::faultName(report.fault), report.reason.c_str());
            // A failed stage stays out of the spreads, so the level table describes passing stages
            // alone.
            continue;
        }
        LevelLine& line = lines[outcome.level - 1];
        ++line.stages;
        line.pieces.add(report.summary.pieces);
        line.cells.add(report.summary.cells);
        line.preCovered.add(report.summary.preCovered);
        line.rows.add(report.summary.rows);
    }

    std::printf("level stages | pieces min mean max | cells min mean max | pre-covered min mean max | rows max\n");
    for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
        const LevelLine& l = lines[level - 1];
        // Without this test a level where nothing passed would print the spread's starting value,
        // 1073741824, as its minimum.
        if (l.stages == 0) {
            std::printf("%5d %6d |\n", level, 0);
            continue;
        }
        std::printf("%5d %6d | %10d %4.1f %3d | %9d %4.1f %3d | %15d %4.1f %3d | %8d\n", level, l.stages,
                    l.pieces.minimum, l.pieces.mean(l.stages), l.pieces.maximum, l.cells.minimum,
                    l.cells.mean(l.stages), l.cells.maximum, l.preCovered.minimum,
                    l.preCovered.mean(l.stages), l.preCovered.maximum, l.rows.maximum);
    }

    printDifficulty(outcomes, steps);
    // Stages refused for their tilings were searched all the same, so their steps count.
    const bool searchedAll = std::all_of(outcomes.begin(), outcomes.end(), [](const QelPuzzleStageOutcome& o) {
        return o.report.passed() || o.report.fault == QelPuzzleStageFault::severalTilings;
    });
    if (searchedAll) {
        const std::vector<QelPuzzleCurveFault> faults = QelPuzzleDifficultyCurve::checkGame(steps);
        for (const QelPuzzleCurveFault& fault : faults) {
            std::printf("FAIL %d-%d: difficulty curve: %s\n", fault.level, fault.stage, fault.reason.c_str());
        }
        // Curve faults add to the file faults, so one stage can count under both.
        failures += static_cast<int>(faults.size());
    } else {
        // This adds no failure of its own: the stage that stopped the check has already been
        // counted.
        std::printf("difficulty curve not checked: it needs every stage's tiling search\n");
    }
    if (!options.plot.empty()) {
        // The plot is drawn even when the curve was not checked, from whatever steps were
        // recorded. Failing to write it is a fault like the others and leads to exit status 1.
        if (QelPuzzleDifficultyPlot::writePng(options.plot, steps)) {
            std::printf("difficulty plot written to %s\n", options.plot.c_str());
        } else {
            std::printf("FAIL: cannot write the difficulty plot to %s\n", options.plot.c_str());
            ++failures;
        }
    }
    // Runs whatever failed before, so one run reports the tray faults together with the rest.
    failures += checkTrayPacking(assets);
    // The total counts findings rather than stages, so it can exceed the number of stages at
    // fault.
    if (failures > 0) {
        std::printf("%d faults\n", failures);
        return 1;
    }
    std::printf("all stages pass\n");
    return 0;
}
