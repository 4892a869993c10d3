// Makes the stage files: a silhouette from the catalogue, pre-covered cells, pieces, colours, and the
// file text, each stage checked by the same rules the shipped stages are checked with.
#pragma once

#include <string>
#include <vector>

class QelPuzzleStageGenerator {
public:
    // The texts of all stages of `level`, stage 1 first. The same tool version always answers the
    // same texts. Throws std::runtime_error naming the stage when one cannot be made within the
    // attempt limit (a rule or table change that leaves no room).
    static std::vector<std::string> generateLevel(int level);

    // Stage-file text of a grid of codes given top row first, -1 meaning no cell: one row a line.
    static std::string toText(const std::vector<std::vector<int>>& rows);
};
