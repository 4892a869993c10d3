// Makes the stage files: a silhouette from the catalogue, pre-covered cells, pieces, colours, and the
// file text, each stage checked by the same rules the shipped stages are checked with, each with
// exactly one tiling, and every level along the difficulty curve of QelPuzzleStagePlan.
#pragma once

#include <string>
#include <vector>

class QelPuzzleStageGenerator {
public:
    // The texts of all stages of `level`, stage 1 first. The same tool version always answers the
    // same texts; levels do not depend on each other, so they may be made at the same time. Throws
    // std::runtime_error when too few candidates can be made within the attempt limit or the chosen
    // stages break a rule of QelPuzzleDifficultyCurve (a rule or table change that leaves no room).
    static std::vector<std::string> generateLevel(int level);

    // Stage-file text of a grid of codes given top row first, -1 meaning no cell: one row a line.
    static std::string toText(const std::vector<std::vector<int>>& rows);
};
