// How many levels, and stages per level, the level catalogue holds.
#pragma once

// The level catalogue implements this; the progress rules read nothing else of it.
class QelPuzzleLevelCounts {
public:
    virtual ~QelPuzzleLevelCounts() = default;

    virtual int getLevelCount() const = 0;
    // 0 for a level the catalogue does not hold.
    virtual int getStageCount(int level) const = 0;
};
