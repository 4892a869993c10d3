// What the main thread spends on the front end's batched flush, after a solved stage and after a
// 1,050-flag restore: handing the changes to the store's writer thread, against waiting for their
// synced commit as a synchronous flush does, and the floor of one raw SQLite transaction of the same
// rows. A restore through the front end is also set against a synced flush after every write.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/RawSqliteFloor.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleProgressRules.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

namespace keys = QelPuzzleStoredKeys;

constexpr std::chrono::seconds kCommitWait(30);
// The stage flags a cloud restore of the whole game writes: one per stage.
constexpr int kRestoredStages = 1050;

std::filesystem::path benchDirectory() {
    return std::filesystem::temp_directory_path() / ("qelpuzzle-progress-bench-" + std::to_string(getpid()));
}

// A returning player's store with every stage's flags present, as after months of play.
QelPuzzleUserDefaultManager* openPlayedStore() {
    engine::Log::setEchoToStderr(false);
    std::filesystem::remove_all(benchDirectory());
    QelPuzzlePreferenceStore::open((benchDirectory() / QelPuzzlePreferenceStore::kFileName).string());
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    store.setBool(keys::kHasDefaultValues, true);
    for (int stage = 0; stage < kRestoredStages; ++stage) {
        store.setBool(keys::stageUnlocked(stage / 100 + 1, stage % 100 + 1), true);
        store.setBool(keys::stageCompleted(stage / 100 + 1, stage % 100 + 1), true);
    }
    store.flush();
    store.waitUntilWritten(kCommitWait);
    return QelPuzzleUserDefaultManager::create();
}

void closeStore() {
    QelPuzzleUserDefaultManager::destroyInstance();
    QelPuzzlePreferenceStore::close();
    std::filesystem::remove_all(benchDirectory());
}

// What solving a stage writes: completed, the next stage unlocked, and where play stands.
void writeSolvedStage(QelPuzzleUserDefaultManager& store, int round) {
    static const QelPuzzleProgressRules::AnalyticsSink noAnalytics = [](const std::string&, const std::string&, int) {};
    QelPuzzleProgressRules rules(store, nullptr, noAnalytics);
    const int stage = round % 99 + 1;
    rules.recordStageSolved(3, stage);
    store.setIntForKey(stage + 1, keys::lastPlayedStage(3));
    store.setIntForKey(3, keys::kLatestLevelPlayed);
    store.setIntForKey(stage + 1, keys::kLatestStagePlayed);
}

// A cloud restore: one flag a stage, alternating between rounds so that every write changes a row.
void writeRestore(QelPuzzleUserDefaultManager& store, int round) {
    for (int stage = 0; stage < kRestoredStages; ++stage) {
        store.setBoolForKey(round % 2 == 0, keys::stageCompleted(stage / 100 + 1, stage % 100 + 1));
    }
}

double seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times, per round, only the scheduled flush firing 2 s after the writes (and, when `synchronous`,
// the wait for its commit). Between rounds the writer is idle, as it is after a stage. The time
// reported is the main thread's own CPU time; "wall_us" is the wall time of the same span, which
// also counts the main thread waiting, and on a busy machine being preempted by the writer it woke.
void runFlushRounds(benchmark::State& state, const std::function<void(QelPuzzleUserDefaultManager&, int)>& writes,
                    bool synchronous) {
    QelPuzzleUserDefaultManager* store = openPlayedStore();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    int round = 0;
    double wall = 0.0;
    for (auto _ : state) {
        writes(*store, ++round);
        const double wallStart = seconds(CLOCK_MONOTONIC);
        const double cpuStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        scheduler->update(QelPuzzleUserDefaultManager::kFlushDelay);
        if (synchronous) {
            QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
        }
        state.SetIterationTime(seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart);
        wall += seconds(CLOCK_MONOTONIC) - wallStart;
        if (store->isFlushPending() || !QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait)) {
            state.SkipWithError("the flush did not reach the disk");
            break;
        }
    }
    const auto rounds = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["wall_us"] = benchmark::Counter(wall * 1e6 / rounds);
    closeStore();
}

void BM_StageFlushHandedToTheWriter(benchmark::State& state) { runFlushRounds(state, &writeSolvedStage, false); }
void BM_StageFlushWaitingForTheDisk(benchmark::State& state) { runFlushRounds(state, &writeSolvedStage, true); }
void BM_RestoreFlushHandedToTheWriter(benchmark::State& state) { runFlushRounds(state, &writeRestore, false); }
void BM_RestoreFlushWaitingForTheDisk(benchmark::State& state) { runFlushRounds(state, &writeRestore, true); }
// Every round waits for a synced commit whatever it times, and a round's CPU is microseconds: left to
// the default minimum time the library would run a repetition for minutes. A fixed count of rounds.
constexpr benchmark::IterationCount kFlushRounds = 300;
BENCHMARK(BM_StageFlushHandedToTheWriter)->UseManualTime()->Iterations(kFlushRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFlushWaitingForTheDisk)->UseManualTime()->Iterations(kFlushRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreFlushHandedToTheWriter)->UseManualTime()->Iterations(kFlushRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreFlushWaitingForTheDisk)->UseManualTime()->Iterations(kFlushRounds)->Unit(benchmark::kMicrosecond);

// The same rows as the least any durable store must do (RawSqliteFloor).
void BM_RawSqliteTransactionFloor(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::vector<std::string> rowKeys;
    for (int row = 0; row < rows; ++row) {
        rowKeys.push_back(keys::stageCompleted(row / 100 + 1, row % 100 + 1));
    }
    std::filesystem::remove_all(benchDirectory());
    std::filesystem::create_directories(benchDirectory());
    {
        RawSqliteFloor floor(benchDirectory() / "raw.db");
        int round = 0;
        for (auto _ : state) {
            ++round;
            const auto value = [round](std::size_t) { return round % 2; };
            if (!floor.ok() || !floor.commit(rowKeys, RawSqliteFloor::typeOf<bool>(), value)) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(benchDirectory());
}
// A solved stage writes 6 keys, the restore 1,050.
BENCHMARK(BM_RawSqliteTransactionFloor)->Arg(6)->Arg(kRestoredStages)->Unit(benchmark::kMicrosecond);

// The whole restore, writes included, through the front end's one flush and its commit...
void BM_RestoreThroughFrontEnd(benchmark::State& state) {
    QelPuzzleUserDefaultManager* store = openPlayedStore();
    int round = 0;
    for (auto _ : state) {
        writeRestore(*store, ++round);
        // What leaving for the background does: flush now and wait for the disk.
        if (!QelPuzzleUserDefaultManager::flushPendingWrites()) {
            state.SkipWithError("the flush did not reach the disk");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRestoredStages);
    closeStore();
}
BENCHMARK(BM_RestoreThroughFrontEnd)->Unit(benchmark::kMillisecond);

// ...against a synced flush after every write, which the batching avoids.
void BM_RestoreFlushingEachWrite(benchmark::State& state) {
    openPlayedStore();
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int stage = 0; stage < kRestoredStages; ++stage) {
            store.setBool(keys::stageCompleted(stage / 100 + 1, stage % 100 + 1), round % 2 == 0);
            store.flush();
            store.waitUntilWritten(kCommitWait);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRestoredStages);
    closeStore();
}
// About a second a round: a few rounds suffice.
BENCHMARK(BM_RestoreFlushingEachWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
