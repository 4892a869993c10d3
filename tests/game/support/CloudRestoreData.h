// What the cloud-restore kill test and its writer agree on: the record restored, its identity, the
// catalogue's shape and the keys the restore sets.
#pragma once

#include <string>
#include <vector>

#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleLevelCounts.h"

namespace qeltest {

inline constexpr const char* kRestoredIdentity = "424242";
// Every stage of every level: 1,050 stages, two flags each but the last.
inline constexpr const char* kFullRestoreAnswer = R"({"hints":9,"lvl":[12,50]})";

// The shipped catalogue's shape: levels 1, 2 and 12 of 50 stages, the others of 100.
class ShippedLevelCounts final : public QelPuzzleLevelCounts {
public:
    int getLevelCount() const override { return 12; }
    int getStageCount(int level) const override {
        return level < 1 || level > 12 ? 0 : (level <= 2 || level == 12) ? 50 : 100;
    }
};

inline std::vector<std::string> fullRestoreKeys() {
    std::vector<std::string> keys;
    QelPuzzleCloudMerge::forEachRestoredFlag({12, 50}, ShippedLevelCounts(),
                                             [&keys](const std::string& key) { keys.push_back(key); });
    return keys;
}

}  // namespace qeltest
