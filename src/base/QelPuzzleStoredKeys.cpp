// Keys that carry a level and stage number.
#include "src/base/QelPuzzleStoredKeys.h"

#include "src/base/QelPuzzleNumberText.h"

namespace QelPuzzleStoredKeys {

// Builds keys from fixed text and unpadded decimals, with no blank after the colon: level 3 gives
// "Level Unlocked Details for Level ID:3".
std::string levelUnlocked(int level) {
    return kLevelUnlockedPrefix + NumToString(level);
}

std::string stageUnlocked(int level, int stage) {
    // The words between the numbers keep pairs distinct: level 1, stage 12 ends in "1 of Stage
    // ID:12", level 11, stage 2 in "11 of Stage ID:2".
    return "Stage Unlocked Details for Level ID:" + NumToString(level) + " of Stage ID:" + NumToString(stage);
}

std::string stageCompleted(int level, int stage) {
    return kStageCompletedPrefix + NumToString(level) + " of Stage ID:" + NumToString(stage);
}

std::string lastPlayedStage(int level) {
    return "Last Played Stage Details for Level ID:" + NumToString(level);
}

}  // namespace QelPuzzleStoredKeys
