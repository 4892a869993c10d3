// The difficulty curve: how many pieces, how large, and how many pre-covered cells each stage gets,
// and how hard (in search steps, see QelPuzzleTilingSolver) each stage is meant to be.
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

    // The difficulty a stage aims at. The game climbs from 4 search steps at the start of level 1 to
    // 4,000 at the end of level 12: each level ends about 1.68 times as high as the one before and
    // starts at half of where the one before ended (a breather after a finished level), rising
    // geometrically in between.
    static double targetSteps(int level, int stage);
};
