// Cuts a silhouette into the pieces of a stage.
#pragma once

#include "tools/stagegen/QelPuzzleShapeMask.h"
#include "tools/stagegen/QelPuzzleStageRandom.h"

#include <vector>

struct QelPuzzlePartitionGoal {
    int pieces = 0;
    int minPieceCells = 0;
    int maxPieceCells = 0;
};

class QelPuzzlePartitioner {
public:
    // Splits the plain cells of `mask` (marked cells are pre-covered and stay out) into goal.pieces
    // edge-connected pieces of allowed sizes, pairwise different shapes, few straight bars and
    // footprints that fit the tray under a board of the mask's height. Answers, for every grid
    // position (row 0 at the top, as in the mask), its piece 0..pieces-1 or -1; an empty vector when
    // no such split was found, always so when the plain cells are not edge-connected.
    static std::vector<int> partition(const QelPuzzleShapeMask& mask, const QelPuzzlePartitionGoal& goal,
                                      QelPuzzleStageRandom& random);
};
