// The back key's rules: tutorial first, then the open slide menu, then single and double press.
#include "src/scene/QelPuzzleBackKeyRule.h"

QelPuzzleBackKeyOutcome decideBackKey(const QelPuzzleBackKeyState& state) {
    if (state.tutorialRunning) {
        return QelPuzzleBackKeyOutcome::Ignore;
    }
    // A popup pauses the game; then the popup, not the menu behind it, hears the key.
    if (!state.gamePaused && state.slideMenuVisible) {
        return QelPuzzleBackKeyOutcome::CloseSlideMenu;
    }
    if (!state.backKeyLocked && !state.exitWarningShowing) {
        return QelPuzzleBackKeyOutcome::PassOn;
    }
    return state.exitWarningShowing ? QelPuzzleBackKeyOutcome::ClearLock : QelPuzzleBackKeyOutcome::OpenExitWarning;
}
