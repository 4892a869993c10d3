// The rules the difficulty of the stages follows through a level and from one level to the next.
#pragma once

#include <string>
#include <vector>

struct QelPuzzleCurveFault {
    int level = 0;
    int stage = 0;  // the stage the fault is found at
    std::string reason;
};

// Difficulty is a stage's search steps (QelPuzzleTilingSolver). A player meets a level's stages in
// order, so:
// - spikes: no stage takes more than spikeFactor times the median of the ten stages around it (the
//   five before and the five after, moved inwards at the level's ends; itself not counted);
// - trend: cut into runs of ten stages (1-10, 11-20, ...), each run's median is at least the median
//   of the run before;
// - level starts: a level's first run has a median between a levelDropFactor-th of the median of the
//   previous level's last run and that median: a finished level is followed by a short breather,
//   never by a cliff.
class QelPuzzleDifficultyCurve {
public:
    static constexpr double spikeFactor = 4.0;
    static constexpr double levelDropFactor = 4.0;
    static constexpr int neighbours = 10;
    static constexpr int runLength = 10;

    // The spike and trend rules over one level's stages, stage 1 first.
    static std::vector<QelPuzzleCurveFault> checkLevel(int level, const std::vector<long long>& steps);

    // Every level's rules and the level starts; levels[0] is level 1.
    static std::vector<QelPuzzleCurveFault> checkGame(const std::vector<std::vector<long long>>& levels);

    // The median of the ten stages around stage index `index` (0-based), as the spike rule takes it;
    // the median of all the others in a level of fewer than eleven stages, 0 in a level of one.
    static double neighbourMedian(const std::vector<long long>& steps, int index);

    // The medians of the runs of ten, the last run shorter when the level is.
    static std::vector<double> runMedians(const std::vector<long long>& steps);

    // The middle value, or the mean of the two middle values; 0 for none.
    static double median(std::vector<long long> values);
};
