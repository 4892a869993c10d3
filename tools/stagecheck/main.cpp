// stagecheck [assets-dir]: checks every stage file and prints a table per level; exits 1 on any fault.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Spread {
    int minimum = 1 << 30;
    int maximum = 0;
    long total = 0;

    void add(int value) {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        total += value;
    }
    double mean(int count) const { return count > 0 ? static_cast<double>(total) / count : 0.0; }
};

struct LevelLine {
    int stages = 0;
    Spread pieces, cells, preCovered, rows;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : QEL_ASSETS_DIR;
    engine::Log::setEchoToStderr(false);

    LevelLine lines[QelPuzzleStageRules::levelCount];
    int failures = 0;
    for (const QelPuzzleStageOutcome& outcome : QelPuzzleStageChecker::checkCatalogue(assets)) {
        const QelPuzzleStageReport& report = outcome.report;
        if (!report.passed()) {
            ++failures;
            std::printf("FAIL %d-%d: %s: %s\n", outcome.level, outcome.stage,
                        QelPuzzleStageChecker::faultName(report.fault), report.reason.c_str());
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
        if (l.stages == 0) {
            std::printf("%5d %6d |\n", level, 0);
            continue;
        }
        std::printf("%5d %6d | %10d %4.1f %3d | %9d %4.1f %3d | %15d %4.1f %3d | %8d\n", level, l.stages,
                    l.pieces.minimum, l.pieces.mean(l.stages), l.pieces.maximum, l.cells.minimum,
                    l.cells.mean(l.stages), l.cells.maximum, l.preCovered.minimum,
                    l.preCovered.mean(l.stages), l.preCovered.maximum, l.rows.maximum);
    }
    if (failures > 0) {
        std::printf("%d stages fail\n", failures);
        return 1;
    }
    std::printf("all stages pass\n");
    return 0;
}
