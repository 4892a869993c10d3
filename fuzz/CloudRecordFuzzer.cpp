// Fuzz target: a cloud-save read answer through the parser and the merge's clamping and flag walk;
// whatever the answer, the merge sets no more flags than the catalogue has and its hints are sane.
#include "fuzz/FuzzQuietLog.h"
#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleCloudSaveMessages.h"
#include "src/progress/QelPuzzleShippedLevelCounts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Every level unlocked, every stage unlocked and all but one completed.
constexpr std::size_t mostFlags() {
    std::size_t stages = 0;
    for (int level = 1; level <= QelPuzzleShippedLevelCounts::kLevels; ++level) {
        stages += static_cast<std::size_t>(QelPuzzleShippedLevelCounts::stagesIn(level));
    }
    return QelPuzzleShippedLevelCounts::kLevels + stages + (stages - 1);
}

constexpr std::size_t kMostFlags = mostFlags();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto record = QelPuzzleCloudSaveMessages::parseRecord(answer);
    if (!record) {
        return 0;
    }
    if (record->hints) {
        const int merged = QelPuzzleCloudMerge::mergedHints(5, *record->hints);
        if (merged < 0 || merged > QelPuzzleCloudSaveMessages::kMaxHints) {
            std::abort();
        }
    }
    if (record->progress) {
        const QelPuzzleShippedLevelCounts catalogue;
        if (const auto clamped = QelPuzzleCloudMerge::clampToCatalogue(*record->progress, catalogue)) {
            std::size_t flags = 0;
            QelPuzzleCloudMerge::forEachRestoredFlag(*clamped, catalogue, [&flags](const std::string&) { ++flags; });
            if (flags > kMostFlags) {
                std::abort();
            }
        }
    }
    return 0;
}
