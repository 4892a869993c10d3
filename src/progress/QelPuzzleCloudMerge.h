// How a cloud-save record is merged into the device's progress: the hint count, the unlock and
// completion flags, and the identity the device is then linked to.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "src/progress/QelPuzzleCloudSaveMessages.h"

class QelPuzzleLevelCounts;
class QelPuzzleUserDefaultManager;

namespace QelPuzzleCloudMerge {

using CloudProgress = QelPuzzleCloudSaveMessages::CloudProgress;
using CloudRecord = QelPuzzleCloudSaveMessages::CloudRecord;

// The cloud's count wins while the device has fewer than 4 hints; otherwise the larger one.
int mergedHints(int local, int cloud);

// The record's level clamped to the catalogue's level count and its stage to that level's stage
// count, so a broken or hostile record cannot make the merge run for ever. nullopt when no level
// (at least 1) is left.
std::optional<CloudProgress> clampToCatalogue(const CloudProgress& progress, const QelPuzzleLevelCounts& counts);

// Calls `setFlag` with every key a restore of `progress` (already clamped) sets true: each level
// up to its level unlocked, each stage of the levels before it unlocked and completed, and in its
// level the stages up to its stage unlocked, all but that last one completed.
void forEachRestoredFlag(const CloudProgress& progress, const QelPuzzleLevelCounts& counts,
                         const std::function<void(const std::string& key)>& setFlag);

// Merges a parsed read answer for `fbId` into the store: the device is linked to `fbId` ("User FB
// ID"), then, when the record has members, the hint count goes to `setHints` (local count
// `localHints`) and the flags are set; all of it reaches the disk in one flush. Flags are only ever
// set, never cleared. Returns whether the merge raised anything: a flag that was not set, or the
// hint count (false for an empty record, and for one whose values are all unusable or no further
// than the device's own).
bool applyRecord(QelPuzzleUserDefaultManager& prefs, const QelPuzzleLevelCounts& counts, const CloudRecord& record,
                 const std::string& fbId, int localHints, const std::function<void(int)>& setHints);

}  // namespace QelPuzzleCloudMerge
