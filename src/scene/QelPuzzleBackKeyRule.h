// What one release of the back key does, decided from the game's state at that moment.
#pragma once

enum class QelPuzzleBackKeyOutcome {
    Ignore,           // the tutorial is running: no sound, nothing changes
    CloseSlideMenu,   // the open slide menu closes; nothing is posted
    PassOn,           // the back-key notification goes to the screen or popup on display, the lock is set
    OpenExitWarning,  // a second press within the lock: the lock clears and the quit warning opens
    ClearLock,        // the quit warning is already up: the lock clears, nothing else
};

struct QelPuzzleBackKeyState {
    bool tutorialRunning = false;
    bool gamePaused = false;
    bool slideMenuVisible = false;
    bool backKeyLocked = false;
    bool exitWarningShowing = false;
};

// Every outcome but Ignore also plays the button sound and stops the pending lock reset.
QelPuzzleBackKeyOutcome decideBackKey(const QelPuzzleBackKeyState& state);
