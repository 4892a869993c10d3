// stagecheck [assets-dir]: checks every stage file and prints a table per level; exits 1 on any fault.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagecheck/QelPuzzleTrayPackingCheck.h"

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

// Packs every stage's tray on each screen the game is laid out for; a stage whose pieces need the
// packer's smallest scale (or do not fit at all) fails. Returns the number of such stages.
int checkTrayPacking(const std::string& assets) {
    constexpr int shuffles = 7;
    int failures = 0;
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
            shrunk += p.smallestScale < 0.59f ? 1 : 0;
            hintBelow += p.hintBelow ? 1 : 0;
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
    failures += checkTrayPacking(assets);
    if (failures > 0) {
        std::printf("%d stages fail\n", failures);
        return 1;
    }
    std::printf("all stages pass\n");
    return 0;
}
