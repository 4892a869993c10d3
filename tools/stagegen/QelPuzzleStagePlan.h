// The difficulty curve: how many pieces, how large, and how many pre-covered cells each stage gets.
#pragma once

#include "tools/stagegen/QelPuzzleStageRandom.h"

struct QelPuzzleStagePlan {
    int pieces = 0;
    int minPieceCells = 0;
    int maxPieceCells = 0;
    int minCells = 0;  // cells the pieces cover together, pre-covered cells not counted
    int maxCells = 0;
    int preCovered = 0;

    // Pieces rise evenly through each level's range (pieces of a few stages step back or ahead by
    // one); pieces grow from 2-4 cells in level 1 to 3-6 cells; pre-covered cells start in level 4.
    static QelPuzzleStagePlan forStage(int level, int stage, QelPuzzleStageRandom& random);
};
