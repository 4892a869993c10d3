// What the cloud-restore kill test and its writer agree on: the record restored, its identity and
// the keys the restore sets.
#pragma once

#include <string>
#include <vector>

#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleShippedLevelCounts.h"

namespace qeltest {

inline constexpr const char* kRestoredIdentity = "424242";
// Every stage of every level: 1,050 stages, two flags each but the last.
inline constexpr const char* kFullRestoreAnswer = R"({"hints":9,"lvl":[12,50]})";

inline std::vector<std::string> fullRestoreKeys() {
    std::vector<std::string> keys;
    QelPuzzleCloudMerge::forEachRestoredFlag({12, 50}, QelPuzzleShippedLevelCounts(),
                                             [&keys](const std::string& key) { keys.push_back(key); });
    return keys;
}

}  // namespace qeltest
