// The shape of the stage set the game ships: how many levels, and stages per level, its files hold.
#pragma once

#include "src/progress/QelPuzzleLevelCounts.h"

// Levels 1...12; levels 1, 2 and 12 have 50 stages, the others 100 (1,050 in all). The catalogue
// reads exactly these files; tools, tests and benchmarks that need the shape without reading them
// use this.
class QelPuzzleShippedLevelCounts final : public QelPuzzleLevelCounts {
public:
    static constexpr int kLevels = 12;

    static constexpr int stagesIn(int level) {
        if (level < 1 || level > kLevels) {
            return 0;
        }
        return (level == 1 || level == 2 || level == kLevels) ? 50 : 100;
    }

    int getLevelCount() const override { return kLevels; }
    int getStageCount(int level) const override { return stagesIn(level); }
};
