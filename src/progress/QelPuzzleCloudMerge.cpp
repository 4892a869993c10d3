// The cloud-save merge over the stored keys.
#include "src/progress/QelPuzzleCloudMerge.h"

#include <algorithm>

#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleLevelCounts.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"

namespace QelPuzzleCloudMerge {

// The count can go down here: with 3 local hints and 1 in the cloud the result is 1, while 4 local
// hints and 1 in the cloud stay 4. At 4 or more the device never loses hints.
int mergedHints(int local, int cloud) {
    return local < 4 ? cloud : std::max(local, cloud);
}

std::optional<CloudProgress> clampToCatalogue(const CloudProgress& progress, const QelPuzzleLevelCounts& counts) {
    const int level = std::min(progress.level, counts.getLevelCount());
    if (level < 1) {
        return std::nullopt;
    }
    // The level is at least 1 and within the catalogue by now, so its stage count can be asked
    // for. A level that was cut down keeps the record's stage number: level 60, stage 7 in a
    // catalogue of 50 levels becomes level 50, stage 7, or that level's last stage if it has
    // fewer.
    return CloudProgress{level, std::clamp(progress.stage, 0, counts.getStageCount(level))};
}

void forEachRestoredFlag(const CloudProgress& progress, const QelPuzzleLevelCounts& counts,
                         const std::function<void(const std::string& key)>& setFlag) {
    namespace keys = QelPuzzleStoredKeys;
    for (int level = 1; level <= progress.level; ++level) {
        setFlag(keys::levelUnlocked(level));
        const bool lastLevel = level == progress.level;
        const int stages = lastLevel ? progress.stage : counts.getStageCount(level);
        for (int stage = 1; stage <= stages; ++stage) {
            setFlag(keys::stageUnlocked(level, stage));
            // For level 2, stage 3, stages 1 and 2 of level 2 are completed and stage 3 is only
            // unlocked, as the one to play next.
            if (!lastLevel || stage != stages) {
                setFlag(keys::stageCompleted(level, stage));
            }
        }
    }
}

bool applyRecord(QelPuzzleUserDefaultManager& prefs, const QelPuzzleLevelCounts& counts, const CloudRecord& record,
                 const std::string& fbId, int localHints, const std::function<void(int)>& setHints) {
    prefs.setStringForKey(fbId, QelPuzzleStoredKeys::kUserFacebookId);
    bool raised = false;
    if (record.hints) {
        const int merged = mergedHints(localHints, *record.hints);
        raised = merged > localHints;
        setHints(merged);
    }
    if (record.progress) {
        if (const std::optional<CloudProgress> clamped = clampToCatalogue(*record.progress, counts)) {
            forEachRestoredFlag(*clamped, counts, [&prefs, &raised](const std::string& key) {
                // The flag is read before it is set, since afterwards it would count as old. Once
                // `raised` is true the lookup is skipped, but the write below still runs for every
                // key.
                raised = raised || !prefs.getBoolForKey(key);
                prefs.setBoolForKey(true, key);
            });
        }
    }
    // Handed to the store's writer as one commit, so a device killed meanwhile is either still
    // unlinked or fully restored; the frame does not wait for the disk.
    QelPuzzleUserDefaultManager::handOverPendingWrites();
    return raised;
}

}  // namespace QelPuzzleCloudMerge
