// The preference store's writer thread: merged hand-overs, one transaction each, retries and damage.
#include "engine/services/PreferenceWriter.h"

#include "engine/base/Log.h"
#include "engine/services/PreferenceDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine {
namespace {

// Later changes over earlier ones.
void mergeInto(PreferenceChanges& earlier, PreferenceChanges&& later) {
    // With nothing to merge into, the whole map is taken over by move, with no work per key.
    if (earlier.empty()) {
        earlier = std::move(later);
        return;
    }
    for (auto& [key, value] : later) {
        // An empty optional overwrites too, so a key set earlier and removed later ends up as a
        // removal, and the reverse.
        earlier.insert_or_assign(key, std::move(value));
    }
}

// Brings a full set of entries up to date with a batch of changes: a key with a value is inserted
// or replaced, a key without one is erased, and removing an absent key does nothing.
void apply(PreferenceEntries& entries, const PreferenceChanges& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            entries.insert_or_assign(key, *value);
        } else if (const auto it = entries.find(key); it != entries.end()) {
            entries.erase(it);
        }
    }
}

}  // namespace

// path_ is declared before database_, so it is read before the pointer is moved away.
PreferenceWriter::PreferenceWriter(std::unique_ptr<PreferenceDatabase> database, PreferenceEntries committed)
    : path_(database->path()),
      database_(std::move(database)),
      committed_(std::move(committed)),
      thread_([this] { run(); }) {}

PreferenceWriter::~PreferenceWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the writer cannot check its wait condition, miss the flag and
        // then sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PreferenceWriter::hand(PreferenceChanges&& changes) {
    {
        std::lock_guard lock(mutex_);
        mergeInto(handed_, std::move(changes));
    }
    wake_.notify_one();
}

bool PreferenceWriter::waitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: handed_ is already empty while its changes are being committed,
    // and busy_ covers that stretch.
    const bool idle = idle_.wait_for(lock, limit, [this] { return handed_.empty() && !busy_; });
    if (!idle) {
        Log::format("PreferenceStore: %s is still being written after %lld ms", path_.c_str(),
                    static_cast<long long>(limit.count()));
        return false;
    }
    return !lastCommitFailed_ && persistent_;
}

void PreferenceWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !handed_.empty(); });
        // Reached with nothing handed over only when stopping; changes left from a failed commit
        // still get one last attempt.
        if (handed_.empty() && failed_.empty()) {
            break;
        }
        // Older failed changes go in first so that newer ones win: failed {a: 1} and handed {a: 2,
        // b: 3} commit as {a: 2, b: 3}.
        PreferenceChanges batch = std::exchange(failed_, {});
        mergeInto(batch, std::exchange(handed_, {}));
        busy_ = true;
        lock.unlock();

        const bool written = commit(batch);
        if (!written && persistent_) {
            // Needs no lock, since only this thread touches failed_. Once persistence is off the
            // batch is dropped instead of piling up.
            failed_ = std::move(batch);
        }
        // Freed before the lock is taken again, so that a flush never waits for it.
        batch = {};

        lock.lock();
        busy_ = false;
        lastCommitFailed_ = !written;
        idle_.notify_all();
        // Without this exit, a failed last commit would loop forever, because stopping_ makes the
        // wait return at once and failed_ is not empty.
        if (stopping_ && handed_.empty()) {
            break;
        }
    }
}

bool PreferenceWriter::commit(const PreferenceChanges& batch) {
    if (!persistent_) {
        return false;
    }
    const int rc = database_->commit(batch);
    if (rc == SQLITE_OK) {
        // Applied only after the commit succeeded, so committed_ keeps matching the file and can
        // refill a new one.
        apply(committed_, batch);
        return true;
    }
    Log::format("PreferenceStore: flush to %s failed: %s", path_.c_str(), database_->describe(rc).c_str());
    if (PreferenceDatabase::isDamage(rc)) {
        return rewriteIntoNewFile(batch);
    }
    Log::write("PreferenceStore: the changes stay pending for the next flush");
    return false;
}

bool PreferenceWriter::rewriteIntoNewFile(const PreferenceChanges& batch) {
    // Memory holds the whole store, so the new file gets all of it.
    PreferenceEntries everything = committed_;
    apply(everything, batch);
    const int rc = database_->replaceWith(everything);
    if (rc != SQLITE_OK) {
        Log::format("PreferenceStore: cannot write a new %s: %s; preferences live in memory only for this run",
                    path_.c_str(), database_->describe(rc).c_str());
        // From here on commit() returns false at once, and run() discards each batch.
        persistent_ = false;
        return false;
    }
    committed_ = std::move(everything);
    Log::format("PreferenceStore: wrote all %zu entries to a new %s", committed_.size(), path_.c_str());
    return true;
}

}  // namespace engine
