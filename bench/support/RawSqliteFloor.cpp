// One prepared insert, one synced commit a round.
#include "bench/support/RawSqliteFloor.h"

#include <sqlite3.h>

RawSqliteFloor::RawSqliteFloor(const std::filesystem::path& file) {
    // SQLite usually hands back a handle even when opening fails, so the destructor still closes
    // it.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        return;
    }
    // In WAL mode, FULL syncs the log at every commit, which makes each round durable.
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    // Prepared after the table is made, since SQLite compiles a statement against the existing
    // schema.
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert_,
                       nullptr);
}

RawSqliteFloor::~RawSqliteFloor() {
    // Finalized first, because sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

// One transaction holds all rows, so they share a single sync; repeated keys replace their rows.
bool RawSqliteFloor::commit(const std::vector<std::string>& keys, int type,
                            const std::function<int(std::size_t)>& valueOf) {
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const std::string& key = keys[row];
        // SQLITE_STATIC makes no copy: the key's bytes must stay put until the step is done.
        sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert_, 2, type);
        sqlite3_bind_int(insert_, 3, valueOf(row));
        sqlite3_step(insert_);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(insert_);
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RawSqliteFloor::clear() {
    sqlite3_exec(db_, "DELETE FROM preferences", nullptr, nullptr, nullptr);
}
