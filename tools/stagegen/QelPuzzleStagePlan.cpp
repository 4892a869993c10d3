// Per-level tables of the difficulty curve.
#include "tools/stagegen/QelPuzzleStagePlan.h"

#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>

namespace {

// Mean piece size per level, in tenths of a cell. The last levels step back a little: fourteen
// pieces must still fit the tray, so their pieces are kept small.
constexpr int meanPieceTenths[QelPuzzleStageRules::levelCount] = {32, 35, 38, 40, 42, 42, 42, 42, 41, 40, 39, 37};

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
