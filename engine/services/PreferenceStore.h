// Typed key-value settings kept in one SQLite file: reads and writes hit memory, flush() hands the
// changes to a writer thread that makes them durable.
#pragma once

#include "engine/services/PreferenceValue.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceWriter;

// Values are bool, int, float, double or string; each key remembers the type it was written with, so a
// bool reads back as a bool. Reading an absent key, or a key written with another type, returns the
// default passed in (false, 0, 0, 0, "" unless given); a type mismatch is also logged. A row of the
// file that this code cannot decode (an unknown type, an integer beyond an int under the int type: a
// newer version's rows) reads as absent and stays in the file untouched unless that key is written.
//
// Durability: writes are visible to reads at once. flush() hands everything changed since the last
// flush to the writer thread and returns without waiting; the writer commits it in one transaction,
// synced to disk (PreferenceWriter). After a crash or kill at any moment the file reopens holding the
// store exactly as one of the flushes left it, never a mix, and never older than a flush that
// waitUntilWritten() confirmed. That wait is bounded; the app makes it when it may be killed next (on
// leaving the foreground) and at quit. Destroying the store commits what was flushed; unflushed
// writes are dropped, as they would be by a crash.
//
// Damage: a file that is not a database or fails the integrity check is damaged. Before it is moved
// aside (renamed to "<path>.corrupt-<n>" with its -wal and -shm files, n the first free number;
// nothing is deleted) every row that can still be read is copied into the new file that takes its
// place (PreferenceSalvage), and the count kept is logged. When the file cannot be used for any other
// reason (locked by another process, unreadable, disk errors, a table or file format this code does
// not know, as a newer version of the app might write) it is left alone and the store keeps its values
// in memory only for this run: reads and writes work, flush() returns false (logged once).
//
// One thread uses a store (the main thread); the writer thread is its own.
class PreferenceStore {
public:
    using Value = PreferenceValue;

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
    const PreferenceEntries& entries() const { return values_; }
    std::vector<std::string> keys() const;

    // Hands every change since the last flush to the writer and returns at once (a snapshot: later
    // writes go to the next flush). True when handed over or nothing changed; false (after logging)
    // when the store runs in memory only, in which case the changes stay pending.
    bool flush();
    // Waits at most `limit` until everything flushed so far is on the disk. True when it is; false
    // (logged) when the limit passed, a commit failed (its changes go again with the next flush) or
    // the store runs in memory only.
    bool waitUntilWritten(std::chrono::milliseconds limit);

    // False when the store runs in memory only (see the class comment).
    bool isPersistent() const;
    // The file was held by another connection (another process) for longer than the busy timeout
    // when the store opened: the store runs in memory only, and its being empty says nothing about
    // what the file holds.
    bool isLocked() const { return locked_; }
    const std::string& path() const { return path_; }

private:
    template <typename T>
    T read(std::string_view key, T defaultValue) const;
    void write(std::string_view key, std::optional<Value> value);

    // Opens, checks and loads the file. On damage copies what can be read into a new file; on other
    // failures leaves the store in memory only.
    void open();

    std::string path_;
    PreferenceEntries values_;
    // Changes since the last flush.
    PreferenceChanges pending_;
    // None while the store runs in memory only.
    std::unique_ptr<PreferenceWriter> writer_;
    bool locked_ = false;
    bool memoryOnlyReported_ = false;
};

}  // namespace engine
