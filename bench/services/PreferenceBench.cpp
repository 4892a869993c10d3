// A burst of 1,000 preference writes and its one flush until committed, against the floor of one raw SQLite
// transaction.
#include "engine/services/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RawSqliteFloor.h"

namespace {

constexpr int kRows = 1000;

// Keys of the shape and length the game stores most of.
std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kRows; ++i) {
        keys.push_back("Stage Completed Details for Level ID:" + std::to_string(i / 100 + 1) +
                       " of Stage ID:" + std::to_string(i % 100 + 1));
    }
    return keys;
}

std::filesystem::path makeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
}

void BM_PreferenceWritesThenFlush(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys();
    const std::filesystem::path folder = makeScratchFolder();
    {
        engine::PreferenceStore store((folder / "prefs.db").string());
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < kRows; ++i) {
                store.setInt(keys[static_cast<std::size_t>(i)], round + i);
            }
            // Until the writer has committed: the durable burst, as the floor below is.
            if (!store.flush() || !store.waitUntilWritten(std::chrono::seconds(30))) {
                state.SkipWithError("flush failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same change as the least any durable store must do (RawSqliteFloor).
void BM_RawSqliteTransactionFloor(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys();
    const std::filesystem::path folder = makeScratchFolder();
    {
        RawSqliteFloor floor(folder / "raw.db");
        int round = 0;
        for (auto _ : state) {
            ++round;
            const auto value = [round](std::size_t row) { return round + static_cast<int>(row); };
            if (!floor.ok() || !floor.commit(keys, RawSqliteFloor::typeOf<int>(), value)) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_PreferenceWritesThenFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteTransactionFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
