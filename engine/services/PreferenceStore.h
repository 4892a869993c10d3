// Typed key-value settings kept in one SQLite file: reads and writes hit memory, flush() makes them durable.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Values are bool, int, float, double or string; each key remembers the type it was written with, so a
// bool reads back as a bool. Reading an absent key, or a key written with another type, returns the
// default passed in (false, 0, 0, 0, "" unless given); a type mismatch is also logged.
//
// Durability: writes are visible to reads at once but reach the file only on flush(), in one transaction.
// After a crash or kill at any moment the file reopens holding exactly what the last completed flush
// held. Destroying the store does not flush: unflushed writes are dropped, as they would be by a crash.
//
// Damage: a file that is not a database, fails the integrity check or holds a foreign schema is logged
// and renamed to "<path>.corrupt-<n>" (with its -wal and -shm files, n the first free number; nothing is
// deleted) and an empty store takes its place. When the file cannot be used for any other reason (locked
// by another process, unreadable, disk errors) it is left alone and the store keeps its values in memory
// only for this run: reads and writes work, flush() logs and returns false.
//
// Main thread only; not thread-safe.
class PreferenceStore {
public:
    // The alternative's index is what the file stores as the value's type: never reorder.
    using Value = std::variant<bool, int, float, double, std::string>;

    // Opens or creates the database at `databasePath` (its folder is created when missing). Never throws
    // for a bad or missing file; see the class comment.
    explicit PreferenceStore(std::string databasePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool getBool(std::string_view key, bool defaultValue = false) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    double getDouble(std::string_view key, double defaultValue = 0.0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    // Any typed value; the type it holds is the type stored.
    void set(std::string_view key, Value value);

    bool hasKey(std::string_view key) const;
    // Removing an absent key does nothing.
    void remove(std::string_view key);

    // Every entry as reads see it, ordered by key (byte order).
    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
    std::vector<std::string> keys() const;

    // Writes every change since the last flush in one transaction, synced to disk before returning.
    // Returns true when everything written so far is durable; false (after logging) when it is not, in
    // which case the changes stay pending for the next flush.
    bool flush();

    // False when the store runs in memory only (see the class comment).
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    template <typename T>
    T read(std::string_view key, T defaultValue) const;
    void write(std::string_view key, Value value);

    // Opens, checks and loads the file. On damage moves it aside and starts empty; on other failures
    // leaves the store in memory only.
    void open();
    // Result code of the first failing step; SQLITE_OK when the database is open and loaded.
    int tryOpen();
    int load();
    int writePending();
    // While set, closing leaves the file and its write-ahead log exactly as they are.
    void keepJournalOnClose(bool keep);
    void closeDatabase();
    void closeDamagedDatabase();
    void moveAside() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed or removed since the last successful flush.
    std::set<std::string, std::less<>> pending_;
};

}  // namespace engine
