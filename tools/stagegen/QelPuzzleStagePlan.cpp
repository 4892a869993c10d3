// Per-level tables of the difficulty curve.
#include "tools/stagegen/QelPuzzleStagePlan.h"

#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>
#include <cmath>

namespace {

// Mean piece size per level, in tenths of a cell. The last levels step back a little: fourteen
// pieces must still fit the tray, so their pieces are kept small.
constexpr int meanPieceTenths[QelPuzzleStageRules::levelCount] = {32, 35, 38, 40, 42, 42, 42, 42, 41, 40, 39, 37};

constexpr double firstSteps = 4.0;    // stage 1-1
constexpr double lastSteps = 4000.0;  // the last stage of level 12
constexpr double levelStartDrop = 2.0;

}  // namespace

QelPuzzleStagePlan QelPuzzleStagePlan::forStage(int level, int stage, QelPuzzleStageRandom& random) {
    const QelPuzzlePieceRange range = QelPuzzleStageRules::pieceRange(level);
    const int stages = QelPuzzleStageRules::stageCount(level);
    QelPuzzleStagePlan plan;

    plan.pieces = range.minimum + (stage - 1) * (range.maximum - range.minimum + 1) / stages;
    const int step = random.below(100);
    if (step < 20) {
        plan.pieces = std::max(range.minimum, plan.pieces - 1);
    } else if (step < 30) {
        plan.pieces = std::min(range.maximum, plan.pieces + 1);
    }
    if (level == 1 && stage <= 5) {
        plan.pieces = range.minimum;  // the first stages after the tutorial stay as easy
    }

    plan.minPieceCells = level <= 2 ? 2 : 3;
    plan.maxPieceCells = level == 1 ? 4 : level <= 3 ? 5 : 6;
    const int mean = meanPieceTenths[level - 1];
    plan.minCells = std::max(plan.pieces * plan.minPieceCells, (plan.pieces * mean * 85 + 999) / 1000);
    plan.maxCells = std::min(plan.pieces * plan.maxPieceCells, plan.pieces * mean * 115 / 1000);

    if (level >= QelPuzzleStageRules::firstLevelWithPreCovered) {
        const int later = level - QelPuzzleStageRules::firstLevelWithPreCovered;
        const int fewest = 1 + later / 3;
        const int most = 2 + later / 2;
        plan.preCovered = random.between(fewest, most);
    }
    return plan;
}

double QelPuzzleStagePlan::targetSteps(int level, int stage) {
    // With g the growth from one level's end to the next, a level spans 2g from start to end, so
    // the whole game spans 2g^levelCount = lastSteps / firstSteps.
    const double growth = std::pow(lastSteps / firstSteps / levelStartDrop, 1.0 / QelPuzzleStageRules::levelCount);
    const double end = firstSteps * levelStartDrop * std::pow(growth, level);
    const double start = end / (levelStartDrop * growth);
    const int stages = QelPuzzleStageRules::stageCount(level);
    const double along = stages > 1 ? static_cast<double>(stage - 1) / (stages - 1) : 0.0;
    return start * std::pow(end / start, along);
}
