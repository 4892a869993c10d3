// SQLite persistence of the preference store: one WAL database, one synced transaction per flush.
#include "engine/services/PreferenceStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Another process holding the file (a second copy of the game) should not make a flush fail at once.
constexpr int kBusyTimeoutMs = 2000;

constexpr std::array<const char*, std::variant_size_v<PreferenceStore::Value>> kTypeNames = {
    "bool", "int", "float", "double", "string"};

constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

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
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    text = chars ? chars : "";
    return SQLITE_OK;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int index, const PreferenceStore::Value& value) {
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

// Reads column `column` as the alternative `type`; false when the row does not hold that kind of value.
bool columnValue(sqlite3_stmt* statement, int column, sqlite3_int64 type, PreferenceStore::Value& value) {
    const int storage = sqlite3_column_type(statement, column);
    switch (type) {
        case 0:
        case 1: {
            if (storage != SQLITE_INTEGER) {
                return false;
            }
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (type == 0) {
                value = number != 0;
                return number == 0 || number == 1;
            }
            value = static_cast<int>(number);
            return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        }
        case 2:
        case 3: {
            // SQLite stores a NaN as NULL; it is the only way a float row can come back NULL.
            double number = std::numeric_limits<double>::quiet_NaN();
            if (storage == SQLITE_FLOAT) {
                number = sqlite3_column_double(statement, column);
            } else if (storage != SQLITE_NULL) {
                return false;
            }
            if (type == 2) {
                value = static_cast<float>(number);
            } else {
                value = number;
            }
            return true;
        }
        case 4: {
            if (storage != SQLITE_TEXT) {
                return false;
            }
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            value = std::string(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            return true;
        }
        default:
            return false;
    }
}

// Damage is what moving the file aside cures: not a database, failed check, foreign or broken schema.
// Everything else (busy, locked, unreadable, I/O, full disk, out of memory) says nothing about the
// contents, so the file is kept.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

PreferenceStore::PreferenceStore(std::string databasePath) : path_(std::move(databasePath)) { open(); }

PreferenceStore::~PreferenceStore() { closeDatabase(); }

template <typename T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    Log::format("PreferenceStore: \"%.*s\" holds a %s value, not %s; using the default",
                static_cast<int>(key.size()), key.data(), kTypeNames[it->second.index()],
                kTypeNames[Value(std::in_place_type<T>).index()]);
    return defaultValue;
}

bool PreferenceStore::getBool(std::string_view key, bool defaultValue) const { return read(key, defaultValue); }
int PreferenceStore::getInt(std::string_view key, int defaultValue) const { return read(key, defaultValue); }
float PreferenceStore::getFloat(std::string_view key, float defaultValue) const { return read(key, defaultValue); }
double PreferenceStore::getDouble(std::string_view key, double defaultValue) const {
    return read(key, defaultValue);
}
std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return read(key, std::string(defaultValue));
}

void PreferenceStore::setBool(std::string_view key, bool value) { write(key, value); }
void PreferenceStore::setInt(std::string_view key, int value) { write(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { write(key, value); }
void PreferenceStore::setDouble(std::string_view key, double value) { write(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void PreferenceStore::set(std::string_view key, Value value) { write(key, std::move(value)); }

void PreferenceStore::write(std::string_view key, Value value) {
    // Looked up first: rewriting a known key, the common case, then allocates nothing.
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    if (pending_.find(key) == pending_.end()) {
        pending_.emplace(key);
    }
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    pending_.emplace(key);
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) {
        result.push_back(entry.first);
    }
    return result;
}

bool PreferenceStore::flush() {
    if (!db_) {
        Log::format("PreferenceStore: %s is not open; %zu change(s) kept in memory only", path_.c_str(),
                    pending_.size());
        return false;
    }
    if (pending_.empty()) {
        return true;
    }
    int rc = writePending();
    if (rc != SQLITE_OK && isDamage(rc)) {
        // The file went bad under us. Memory holds the whole store, so a fresh file gets all of it.
        Log::format("PreferenceStore: flush to %s failed: %s", path_.c_str(), sqlite3_errmsg(db_));
        closeDamagedDatabase();
        rc = tryOpen();
        if (rc != SQLITE_OK) {
            Log::format("PreferenceStore: cannot create a new %s: %s; keeping preferences in memory only",
                        path_.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            closeDatabase();
            return false;
        }
        for (const auto& entry : values_) {
            pending_.insert(entry.first);
        }
        rc = writePending();
    }
    if (rc != SQLITE_OK) {
        Log::format("PreferenceStore: flush to %s failed: %s; changes stay pending", path_.c_str(),
                    sqlite3_errmsg(db_));
        return false;
    }
    pending_.clear();
    return true;
}

int PreferenceStore::writePending() {
    Statement upsert(nullptr, &sqlite3_finalize);
    Statement erase(nullptr, &sqlite3_finalize);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = prepare(db_, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)", upsert);
    }
    if (rc == SQLITE_OK) {
        rc = prepare(db_, "DELETE FROM preferences WHERE key = ?1", erase);
    }
    for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key) {
        const auto entry = values_.find(*key);
        sqlite3_stmt* statement = entry == values_.end() ? erase.get() : upsert.get();
        rc = bindText(statement, 1, *key);
        if (rc == SQLITE_OK && entry != values_.end()) {
            rc = sqlite3_bind_int(statement, 2, static_cast<int>(entry->second.index()));
            if (rc == SQLITE_OK) {
                rc = bindValue(statement, 3, entry->second);
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
        sqlite3_reset(statement);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void PreferenceStore::open() {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::format("PreferenceStore: cannot create %s: %s", folder.c_str(), error.message().c_str());
        }
    }
    int rc = tryOpen();
    if (rc == SQLITE_OK) {
        rc = load();
    }
    if (rc == SQLITE_OK) {
        return;
    }
    Log::format("PreferenceStore: cannot use %s: %s", path_.c_str(),
                db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    values_.clear();
    pending_.clear();
    if (!isDamage(rc)) {
        closeDatabase();
    } else {
        closeDamagedDatabase();
        rc = tryOpen();
        if (rc == SQLITE_OK) {
            return;
        }
        Log::format("PreferenceStore: cannot create a new %s: %s", path_.c_str(),
                    db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        closeDatabase();
    }
    Log::format("PreferenceStore: keeping preferences in memory only for this run");
}

int PreferenceStore::tryOpen() {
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
    if (answer != "ok") {
        Log::format("PreferenceStore: integrity check of %s: %s", path_.c_str(), answer.c_str());
        return SQLITE_CORRUPT;
    }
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
    if (answer != "wal") {
        // Still atomic with a rollback journal; only slower.
        Log::format("PreferenceStore: %s runs in journal mode %s", path_.c_str(), answer.c_str());
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        keepJournalOnClose(false);
    }
    return rc;
}

int PreferenceStore::load() {
    Statement select(nullptr, &sqlite3_finalize);
    int rc = prepare(db_, kSelectAll, select);
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(select.get());
        if (rc != SQLITE_ROW) {
            break;
        }
        rc = SQLITE_OK;
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        Value value;
        if (columnValue(select.get(), 2, sqlite3_column_int64(select.get(), 1), value)) {
            values_.insert_or_assign(std::move(key), std::move(value));
        } else {
            // A row this code never writes; dropping it at the next flush keeps file and memory equal.
            Log::format("PreferenceStore: dropping unreadable entry \"%s\" in %s", Log::escaped(key).c_str(),
                        path_.c_str());
            pending_.insert(std::move(key));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PreferenceStore::closeDatabase() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void PreferenceStore::keepJournalOnClose(bool keep) {
    if (!db_) {
        return;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, static_cast<int*>(nullptr));
}

void PreferenceStore::closeDamagedDatabase() {
    // Closing normally would checkpoint into the damaged file and delete its journal.
    keepJournalOnClose(true);
    closeDatabase();
    moveAside();
}

void PreferenceStore::moveAside() const {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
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
    Log::format("PreferenceStore: moved the damaged %s to %s; starting an empty store", path_.c_str(),
                aside.c_str());
}

}  // namespace engine
