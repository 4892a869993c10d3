// Counts the ways a stage's pieces fill its shape by the game's rules, and how much searching that
// takes: the measure of a stage's difficulty.
#pragma once

#include "src/levels/QelPuzzleLevelDetails.h"
#include "tools/stagecheck/QelPuzzlePolyomino.h"

#include <vector>

// A shape to fill and the pieces to fill it with. Pieces are only moved, never turned or mirrored,
// and each is used once; where a piece's cells lie in `pieces` does not matter, only its shape.
struct QelPuzzleTilingProblem {
    QelPuzzleCellSet freeCells;             // the cells pieces may cover (pre-covered cells left out)
    std::vector<QelPuzzleCellSet> pieces;   // one entry a colour
};

struct QelPuzzleTilingReport {
    bool solved = false;      // false when the problem is beyond the solver's limits or the step limit cut the search
    int tilings = 0;          // stops at QelPuzzleTilingSolver::tilingLimit
    long long steps = 0;      // pieces the search put down: the difficulty figure
    int firstMoves = 0;       // places some piece fits on the empty shape
    int wrongFirstMoves = 0;  // of those, the places that belong to no tiling found
};

// The search is fixed so its step count can be compared between stages: take the first free cell in
// reading order (top row first, left to right) and try every unused piece whose own first cell in
// reading order can sit on it with all its cells on free cells; go on from each such placement;
// a tiling is found when no free cell is left and every piece is down. A step is one piece put
// down. The search runs to its end, so the steps do not depend on the order the pieces are tried in
// (nor on the colours): every placement that the rule allows at some point of the search is made.
// Only once tilingLimit tilings are found does it stop early.
class QelPuzzleTilingSolver {
public:
    static constexpr int tilingLimit = 100;
    static constexpr int maxCells = 128;             // free cells and their bounding box
    static constexpr int maxPieces = 64;
    static constexpr long long stepLimit = 20'000'000;  // a bound for hostile input; shipped stages need far less

    // The free cells of a stage (every code but 14 and 15) and one piece per colour.
    static QelPuzzleTilingProblem problemOf(const QelPuzzleLevelDetails& details);

    // Counts up to `limit` tilings (at most tilingLimit); the generator asks for 2 to learn whether a
    // stage has one. Not solved (and all counts 0) when the bounding box of the free cells has more than maxCells
    // positions or there are more than maxPieces pieces (an empty piece counts as fitting nowhere);
    // not solved, with the counts so far, when the search reaches stepLimit.
    static QelPuzzleTilingReport solve(const QelPuzzleTilingProblem& problem, int limit = tilingLimit);
};
