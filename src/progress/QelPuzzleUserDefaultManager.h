// The game's front end to the preference store: first-launch values, typed access, batched flushes.
#pragma once

#include <chrono>
#include <string>

#include "engine/services/PreferenceValue.h"

namespace engine {
class PreferenceStore;
class Scheduler;
}  // namespace engine

// Every write reaches the store at once, so reads see it; only the flush to permanent storage is
// deferred, by 2 s after the first write of a burst, so that a burst costs one flush. The flush only
// hands the changes to the store's writer thread: no frame waits for the disk. Main thread only.
class QelPuzzleUserDefaultManager {
public:
    // Delay between the first unflushed write and its flush.
    static constexpr float kFlushDelay = 2.0f;
    // The longest the app waits for the disk when it leaves the foreground or quits.
    static constexpr std::chrono::milliseconds kCommitWait{2000};
    static constexpr const char* kFlushKey = "save_data";

    // The one manager, made on first call. Making it takes the director's scheduler and runs
    // initDefaultValue().
    static QelPuzzleUserDefaultManager* create();

    // Unless the store holds the first-launch marker (true, as a bool): writes the marker and fills
    // in each first-launch value whose key is missing, never replacing one that is there, each
    // followed by saveData(). A store that holds progress (holdsProgress) gets no tutorial. Nothing
    // at all when the store is locked by another program (its file was not read).
    void initDefaultValue();
    // Whether `entries` show a player who has played: a level beyond 1 unlocked, a stage completed,
    // or the tutorial stored as done.
    static bool holdsProgress(const engine::PreferenceEntries& entries);

    // Value first, key second; each stores the value and then calls saveData().
    void setBoolForKey(bool value, const std::string& key);
    void setIntForKey(int value, const std::string& key);
    void setFloatForKey(float value, const std::string& key);
    void setDoubleForKey(double value, const std::string& key);
    void setStringForKey(const std::string& value, const std::string& key);

    // The stored value, or false / 0 / "" for a key never written. Never write.
    bool getBoolForKey(const std::string& key) const;
    int getIntForKey(const std::string& key) const;
    float getFloatForKey(const std::string& key) const;
    double getDoubleForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key) const;

    // Schedules one flush kFlushDelay from now unless one is already pending.
    void saveData();
    bool isFlushPending() const { return flushPending_; }

    // Flushes a pending write now, cancelling its scheduled flush: the changes go to the store's
    // writer together, as one commit, and nothing waits for the disk. Nothing when no manager exists.
    static void handOverPendingWrites();
    // handOverPendingWrites, then waits at most kCommitWait
    // until the store has committed everything handed to it (the flushes made directly on the store
    // included). For leaving the foreground and quitting: the frame loop stops in the background,
    // where a scheduled flush would never run, and the app may be killed right after. False when the
    // store could not confirm the commit in time (logged).
    static bool flushPendingWrites();

    // Forgets the manager, dropping its scheduled flush (tests start clean with this).
    static void destroyInstance();

private:
    QelPuzzleUserDefaultManager();
    void flushNow();

    engine::PreferenceStore& store() const;

    engine::Scheduler* scheduler_;
    bool flushPending_ = false;
};
