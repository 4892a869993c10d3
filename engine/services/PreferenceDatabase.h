// One preference database file: opening and checking it, reading its rows, committing changes, and
// moving it aside when it is damaged.
#pragma once

#include "engine/services/PreferenceValue.h"

#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One table, preferences(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID, in WAL mode with
// synchronous FULL: a commit is on the disk when it returns, and a crash at any moment leaves the last
// commit. Freed space is zeroed (secure delete), so a damaged file holds no stale copies of rows for
// PreferenceSalvage to bring back. Used by one thread at a time.
class PreferenceDatabase {
public:
    // Opens nothing yet.
    explicit PreferenceDatabase(std::string path);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Opens `path`, creating an empty store when it is missing, and checks it (integrity, the table,
    // the journal mode). SQLITE_OK, or the code of the first step that failed (SQLITE_CORRUPT for a
    // failed integrity check). Nothing is written before the checks pass.
    int open();
    // Every row into `entries`; keys of rows of a shape this code never writes go to `unreadable`.
    int load(PreferenceEntries& entries, std::vector<std::string>& unreadable);
    // Writes and removes `changes` in one transaction, rolled back when any step fails.
    int commit(const PreferenceChanges& changes);

    // Closes, leaving the file and its journal exactly as they are, and renames them to
    // "<path>.corrupt-<n>" (the first free n; nothing is deleted). Logged.
    void closeAndMoveAside();
    // What a damaged file is replaced by: moves it aside (closeAndMoveAside), then opens a new one
    // at `path` and commits every one of `entries` to it. SQLITE_OK, or the code of the step that
    // failed.
    int replaceWith(const PreferenceEntries& entries);

    // Why `rc` (an extended result code) failed: the connection's message when it is about `rc`, else
    // the code's own text; with the code's number. Never "not an error" for a failure.
    std::string describe(int rc) const;
    const std::string& path() const { return path_; }

    // Real damage, which moving the file aside cures: not a database, or corrupt (a failed integrity
    // check included). Anything else (locked, busy, unreadable, a disk error, a full disk, a file
    // format or schema this code does not know) says nothing bad about the contents.
    static bool isDamage(int rc);
    // Another connection held the file for longer than the busy timeout: busy or locked.
    static bool isLocked(int rc);

private:
    void close();
    // While set, closing leaves the file and its write-ahead log exactly as they are.
    void keepJournalOnClose(bool keep);
    void moveAside() const;

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
