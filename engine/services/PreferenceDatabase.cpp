// SQLite access of the preference store: the checked open, the row reads and the one-transaction commit.
#include "engine/services/PreferenceDatabase.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Another process holding the file (a second copy of the game) should not make a commit fail at once.
constexpr int kBusyTimeoutMs = 2000;

// load reads these columns by position (0 key, 1 type, 2 value), and open prepares the same text
// to check the table's shape.
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// On failure raw stays null, so the statement ends up empty and there is nothing to finalize.
int prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Runs a statement that yields one text row (a pragma's answer) and returns that text.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    Statement statement(nullptr, &sqlite3_finalize);
    int rc = prepare(db, sql, statement);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        // Finishing without a row is no error to SQLite, but the caller would then have no answer,
        // so it is turned into one.
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    text = chars ? chars : "";
    return SQLITE_OK;
}

// SQLITE_STATIC means that SQLite does not copy the text: it must stay unchanged until the
// statement has been stepped. commit binds strings owned by its `changes`, which outlive both
// statements.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Strings are stored as TEXT, floating-point values as REAL and the remaining alternatives as
// INTEGER. Several alternatives can share a storage class, so commit stores the variant index
// beside the value.
int bindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return bindText(statement, index, v);
            } else if constexpr (std::is_floating_point_v<T>) {
                return sqlite3_bind_double(statement, index, static_cast<double>(v));
            } else {
                return sqlite3_bind_int(statement, index, static_cast<int>(v));
            }
        },
        value);
}

// The byte count is asked for after the text, so it measures the UTF-8 form, including any
// embedded zero bytes. The view points into SQLite's memory and ends with the next step or
// finalize.
std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Goes by the class each row really holds, not by its type column; decodePreferenceValue gets
// both.
StoredColumn storedColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return columnText(statement, column);
        case SQLITE_NULL:
            return StoredNull{};
        default:
            return StoredBlob{};
    }
}

// The error_code overload does not throw; a path that cannot be examined counts as absent.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

PreferenceDatabase::PreferenceDatabase(std::string path) : path_(std::move(path)) {}

PreferenceDatabase::~PreferenceDatabase() { close(); }

bool PreferenceDatabase::isDamage(int rc) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

std::string PreferenceDatabase::describe(int rc) const {
    // The connection's message is about its last call, which need not be the one that failed (a
    // rollback after a failed commit succeeds; a failed integrity check is this code's finding), so
    // it is taken only when it speaks of this very code.
    const bool connectionSaysWhy = db_ != nullptr && sqlite3_extended_errcode(db_) == rc;
    return std::string(connectionSaysWhy ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + " (SQLite code " +
           std::to_string(rc) + ")";
}

bool PreferenceDatabase::isLocked(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return true;
        default:
            return false;
    }
}

// A failed open can leave db_ set, so that describe can still read the message; close or the next
// open releases it.
int PreferenceDatabase::open() {
    close();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Nothing is written before the file has passed its checks, so a damaged one is moved aside as found.
    keepJournalOnClose(true);
    std::string answer;
    // The first read of the header: a file that is no database fails here.
    rc = queryText(db_, "PRAGMA quick_check", answer);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // Damage found by the check arrives as a normal row, so it is turned into a code that isDamage
    // recognises.
    if (answer != "ok") {
        Log::format("PreferenceStore: integrity check of %s: %s", path_.c_str(), Log::escaped(answer).c_str());
        return SQLITE_CORRUPT;
    }
    // The value column has no declared type, so SQLite keeps each value in the class it was bound
    // with.
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS preferences("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // A table of that name with other columns fails to prepare.
    Statement probe(nullptr, &sqlite3_finalize);
    rc = prepare(db_, kSelectAll, probe);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = queryText(db_, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // SQLite answers with the mode now in force and does not fail when it cannot switch, hence the
    // comparison.
    if (answer != "wal") {
        // Still atomic with a rollback journal; only slower.
        Log::format("PreferenceStore: %s runs in journal mode %s", path_.c_str(), answer.c_str());
    }
    // Both settings belong to the connection and must be made at each open. FULL syncs the log at
    // every commit; secure_delete overwrites deleted content with zeros.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL; PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        keepJournalOnClose(false);
    }
    return rc;
}

int PreferenceDatabase::load(PreferenceEntries& entries, std::vector<std::string>& unreadable) {
    Statement select(nullptr, &sqlite3_finalize);
    int rc = prepare(db_, kSelectAll, select);
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(select.get());
        if (rc != SQLITE_ROW) {
            break;
        }
        // Back to OK to keep the loop going; it ends on SQLITE_DONE, returned as success, or on an
        // error, with the rows read so far left in `entries`.
        rc = SQLITE_OK;
        std::string key(columnText(select.get(), 0));
        if (auto value = decodePreferenceValue(sqlite3_column_int64(select.get(), 1), storedColumn(select.get(), 2))) {
            entries.insert_or_assign(std::move(key), std::move(*value));
        } else {
            // A row that does not decode is reported by key and does not stop the load.
            unreadable.push_back(std::move(key));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PreferenceDatabase::commit(const PreferenceChanges& changes) {
    if (db_ == nullptr) {
        return SQLITE_MISUSE;
    }
    Statement upsert(nullptr, &sqlite3_finalize);
    Statement erase(nullptr, &sqlite3_finalize);
    // IMMEDIATE takes the write lock now, so waiting for another process happens here, under the
    // busy timeout, and not halfway through the changes.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = prepare(db_, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)", upsert);
    }
    if (rc == SQLITE_OK) {
        rc = prepare(db_, "DELETE FROM preferences WHERE key = ?1", erase);
    }
    for (auto change = changes.begin(); rc == SQLITE_OK && change != changes.end(); ++change) {
        const std::optional<PreferenceValue>& value = change->second;
        // A change without a value deletes its key; deleting an absent key is no error.
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        rc = bindText(statement, 1, change->first);
        if (rc == SQLITE_OK && value) {
            // The stored type is the alternative's position in the variant, so reordering the
            // alternatives would change the meaning of existing rows.
            rc = sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
            if (rc == SQLITE_OK) {
                rc = bindValue(statement, 3, *value);
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
        // A statement must be reset before it can be bound again. A failed step's code is already
        // in rc.
        sqlite3_reset(statement);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Autocommit is back on if BEGIN failed or SQLite has rolled back by itself, as it may on a
    // full disk; there is then nothing to roll back.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void PreferenceDatabase::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void PreferenceDatabase::keepJournalOnClose(bool keep) {
    if (db_) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, static_cast<int*>(nullptr));
    }
}

void PreferenceDatabase::closeAndMoveAside() {
    // Closing normally would checkpoint into the damaged file and delete its journal.
    keepJournalOnClose(true);
    close();
    moveAside();
}

int PreferenceDatabase::replaceWith(const PreferenceEntries& entries) {
    closeAndMoveAside();
    PreferenceChanges rows;
    for (const auto& [key, value] : entries) {
        rows.emplace_hint(rows.end(), key, value);
    }
    // The old file is out of the way by now, so this creates an empty database, and all rows go in
    // as one transaction. If the move failed, open checks the old file again.
    const int rc = open();
    return rc == SQLITE_OK ? commit(rows) : rc;
}

void PreferenceDatabase::moveAside() const {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        // One number must be free for all three names, because SQLite finds a journal by its
        // database's name. If only ".corrupt-1-wal" exists, number 2 is used.
        if (!exists(aside) && !exists(aside + "-wal") && !exists(aside + "-shm")) {
            break;
        }
    }
    // The main file first: if it cannot move, its journal files must stay with it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path_ + suffix;
        if (!exists(from)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(from, aside + suffix, error);
        if (error) {
            Log::format("PreferenceStore: cannot move %s aside: %s", from.c_str(), error.message().c_str());
            return;
        }
    }
    Log::format("PreferenceStore: moved the damaged %s to %s", path_.c_str(), aside.c_str());
}

}  // namespace engine
