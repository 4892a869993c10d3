// A cloud restore of the whole stage set ({"lvl":[12,50]}: every level and 1,050 stages' flags) with
// its one flush, against the floor of writing the same keys straight into SQLite in one transaction:
// the main thread's share (the flush hands the rows to the store's writer) and the whole way to the
// disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/RawSqliteFloor.h"
#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleCloudSaveMessages.h"
#include "src/progress/QelPuzzleShippedLevelCounts.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

constexpr const char* kAnswer = R"({"hints":9,"lvl":[12,50]})";
constexpr const char* kIdentity = "424242";

std::filesystem::path benchDirectory() {
    return std::filesystem::temp_directory_path() / ("qelpuzzle-cloud-bench-" + std::to_string(getpid()));
}

// The keys a full restore writes: the flags, the linked identity and the hint count.
std::vector<std::string> restoredKeys() {
    std::vector<std::string> keys;
    QelPuzzleCloudMerge::forEachRestoredFlag({12, 50}, QelPuzzleShippedLevelCounts(),
                                             [&keys](const std::string& key) { keys.push_back(key); });
    keys.emplace_back(QelPuzzleStoredKeys::kUserFacebookId);
    keys.emplace_back(QelPuzzleStoredKeys::kHintCount);
    return keys;
}

constexpr std::chrono::seconds kCommitWait{10};

// `untilOnDisk`: the timing goes on until the writer has committed the restore.
void restoreTheWholeStageSet(benchmark::State& state, bool untilOnDisk) {
    engine::Log::setEchoToStderr(false);
    std::filesystem::remove_all(benchDirectory());
    QelPuzzlePreferenceStore::open((benchDirectory() / "preferences.sqlite").string());
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    QelPuzzleUserDefaultManager& prefs = *QelPuzzleUserDefaultManager::create();
    QelPuzzleUserDefaultManager::flushPendingWrites();
    const std::vector<std::string> keys = restoredKeys();
    const QelPuzzleShippedLevelCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to an unlinked device with no progress, so that every round writes every key.
        for (const std::string& key : keys) {
            store.remove(key);
        }
        store.flush();
        QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
        state.ResumeTiming();
        const auto record = QelPuzzleCloudSaveMessages::parseRecord(kAnswer);
        QelPuzzleCloudMerge::applyRecord(prefs, counts, *record, kIdentity, 5, [&prefs](int hints) {
            prefs.setIntForKey(hints, QelPuzzleStoredKeys::kHintCount);
        });
        if (untilOnDisk) {
            QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
        } else {
            state.PauseTiming();
            QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    QelPuzzleUserDefaultManager::destroyInstance();
    QelPuzzlePreferenceStore::close();
    std::filesystem::remove_all(benchDirectory());
}

void BM_CloudRestoreOfTheWholeStageSetOnTheMainThread(benchmark::State& state) {
    restoreTheWholeStageSet(state, false);
}
BENCHMARK(BM_CloudRestoreOfTheWholeStageSetOnTheMainThread)->Unit(benchmark::kMillisecond);

void BM_CloudRestoreOfTheWholeStageSetUntilOnDisk(benchmark::State& state) { restoreTheWholeStageSet(state, true); }
BENCHMARK(BM_CloudRestoreOfTheWholeStageSetUntilOnDisk)->Unit(benchmark::kMillisecond);

// The same keys as the least any durable store must do (RawSqliteFloor), into an emptied table.
void BM_SameKeysStraightIntoSqliteFloor(benchmark::State& state) {
    std::filesystem::remove_all(benchDirectory());
    std::filesystem::create_directories(benchDirectory());
    const std::vector<std::string> keys = restoredKeys();
    {
        RawSqliteFloor floor(benchDirectory() / "raw.db");
        for (auto _ : state) {
            state.PauseTiming();
            floor.clear();
            state.ResumeTiming();
            if (!floor.ok() || !floor.commit(keys, RawSqliteFloor::typeOf<bool>(), [](std::size_t) { return 1; })) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    std::filesystem::remove_all(benchDirectory());
}
BENCHMARK(BM_SameKeysStraightIntoSqliteFloor)->Unit(benchmark::kMillisecond);

}  // namespace
