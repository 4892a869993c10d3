// Draws the difficulty of every stage over the whole game as a PNG: search steps on a log scale
// against the stages in play order, with the levels marked.
#pragma once

#include <string>
#include <vector>

class QelPuzzleDifficultyPlot {
public:
    static constexpr int width = 1400;
    static constexpr int height = 560;

    // levels[0] holds level 1's steps, stage 1 first. Each stage is a dot; a dashed line follows the
    // spike limit above it (QelPuzzleDifficultyCurve). Text uses DejaVu Sans, which the set-up installs, so the same
    // figures give the same picture. Returns false, after a log line, when the file cannot be written.
    static bool writePng(const std::string& path, const std::vector<std::vector<long long>>& levels);
};
