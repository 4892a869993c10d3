// The thread that commits a preference store's flushes, so that no frame waits on the disk.
#pragma once

#include "engine/services/PreferenceValue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PreferenceDatabase;

// Changes handed over are committed in the order they came, each hand-over in one transaction with
// the database's durability. Hand-overs that arrive while a commit runs are merged (the later value of
// a key wins) and committed together, so a kill leaves the file at one hand-over or another, never
// between, and a slow disk costs memory for the changed keys only, not for every flush.
//
// A commit that fails keeps its changes and tries them again with the next hand-over. When the file
// turns out damaged it is moved aside and a new file gets everything committed so far plus the
// changes; when no new file can be made the writer stops persisting (isPersistent() turns false).
//
// hand(), waitUntilWritten() and the destructor are for the one thread that owns the store.
class PreferenceWriter {
public:
    // Takes over the open, checked `database`, whose contents are `committed`, and starts the thread.
    PreferenceWriter(std::unique_ptr<PreferenceDatabase> database, PreferenceEntries committed);
    // Commits what was handed over and not yet committed (one attempt), then stops and closes the file.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Returns at once; `changes` is consumed.
    void hand(PreferenceChanges&& changes);
    // Waits at most `limit` until everything handed over is committed. True when it is; false when
    // the limit passed, the last commit failed or the writer no longer persists.
    bool waitUntilWritten(std::chrono::milliseconds limit);
    bool isPersistent() const { return persistent_; }

private:
    void run();
    // Commits `batch`, recovering from a damaged file; false when it did not reach a file.
    bool commit(const PreferenceChanges& batch);
    // Moves the damaged file aside and writes everything into a new one.
    bool rewriteIntoNewFile(const PreferenceChanges& batch);

    const std::string path_;
    // Writer thread only.
    std::unique_ptr<PreferenceDatabase> database_;
    PreferenceEntries committed_;
    PreferenceChanges failed_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    PreferenceChanges handed_;
    bool busy_ = false;
    bool stopping_ = false;
    bool lastCommitFailed_ = false;
    std::atomic<bool> persistent_ = true;
    // Last: the thread starts once everything above exists.
    std::thread thread_;
};

}  // namespace engine
