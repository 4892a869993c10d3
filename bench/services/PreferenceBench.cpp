// A burst of 1,000 preference writes and its one flush until committed, against the floor of one raw SQLite
// transaction.
#include "engine/services/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The least any durable store must do for the same change: one prepared statement, one synced commit.
void BM_RawSqliteTransactionFloor(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys();
    const std::filesystem::path folder = makeScratchFolder();
    sqlite3* db = nullptr;
    sqlite3_open((folder / "raw.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, 1, ?2)", -1, &insert,
                       nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i)];
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, round + i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_PreferenceWritesThenFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteTransactionFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
