// A cloud restore sets hundreds of unlock flags at once: through the front end they share one
// flush; the alternative flushes after every write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "src/progress/QelPuzzlePreferenceStore.h"
#include "src/progress/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"

namespace {

// Levels 1 and 2 restored in full: 100 stages, two flags each.
constexpr int kStages = 100;

std::filesystem::path benchDirectory() {
    return std::filesystem::temp_directory_path() / ("qelpuzzle-progress-bench-" + std::to_string(getpid()));
}

void openFreshStore() {
    std::filesystem::remove_all(benchDirectory());
    QelPuzzlePreferenceStore::open((benchDirectory() / "preferences.sqlite").string());
    QelPuzzlePreferenceStore::get().setBool(QelPuzzleStoredKeys::kHasDefaultValues, true);
    QelPuzzlePreferenceStore::get().flush();
}

void BM_RestoreThroughFrontEnd(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    openFreshStore();
    QelPuzzleUserDefaultManager* store = QelPuzzleUserDefaultManager::create();
    bool value = true;
    for (auto _ : state) {
        for (int stage = 1; stage <= kStages; ++stage) {
            const int level = stage <= 50 ? 1 : 2;
            store->setBoolForKey(value, QelPuzzleStoredKeys::stageUnlocked(level, stage));
            store->setBoolForKey(value, QelPuzzleStoredKeys::stageCompleted(level, stage));
        }
        // What the deferred flush does when it fires (or the app leaves for the background).
        QelPuzzleUserDefaultManager::flushPendingWrites();
        value = !value;
    }
    state.SetItemsProcessed(state.iterations() * kStages * 2);
    QelPuzzleUserDefaultManager::destroyInstance();
    QelPuzzlePreferenceStore::close();
}
BENCHMARK(BM_RestoreThroughFrontEnd)->Unit(benchmark::kMillisecond);

void BM_RestoreFlushingEachWrite(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    openFreshStore();
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    bool value = true;
    for (auto _ : state) {
        for (int stage = 1; stage <= kStages; ++stage) {
            const int level = stage <= 50 ? 1 : 2;
            store.setBool(QelPuzzleStoredKeys::stageUnlocked(level, stage), value);
            store.flush();
            store.setBool(QelPuzzleStoredKeys::stageCompleted(level, stage), value);
            store.flush();
        }
        value = !value;
    }
    state.SetItemsProcessed(state.iterations() * kStages * 2);
    QelPuzzlePreferenceStore::close();
    std::filesystem::remove_all(benchDirectory());
}
BENCHMARK(BM_RestoreFlushingEachWrite)->Unit(benchmark::kMillisecond);

}  // namespace
