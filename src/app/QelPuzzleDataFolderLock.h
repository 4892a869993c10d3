// Keeps a second copy of the game off the data folder that a running copy uses.
#pragma once

#include <string>

// An advisory lock (flock) on "qelpuzzle.lock" in the data folder, held for the object's life. The
// system drops it when the process ends in any way, a crash or a kill included, so a stale lock file
// never keeps the game from starting; the empty file itself stays. Two copies on one folder would
// each overwrite the other's progress with their own at every flush.
class QelPuzzleDataFolderLock {
public:
    static constexpr const char* kFileName = "qelpuzzle.lock";

    enum class State {
        // This process holds the folder.
        Held,
        // Another process holds it: the game is already running on it.
        InUse,
        // No lock could be taken (the folder cannot be made or written; logged); the game runs on,
        // and the preference store reports what it finds there.
        Unavailable,
    };

    // Takes the lock on `folder` without waiting, creating the folder when it is missing.
    explicit QelPuzzleDataFolderLock(const std::string& folder);
    ~QelPuzzleDataFolderLock();
    QelPuzzleDataFolderLock(const QelPuzzleDataFolderLock&) = delete;
    QelPuzzleDataFolderLock& operator=(const QelPuzzleDataFolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
