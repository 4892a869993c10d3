// Identifiers of the popups; the game manager records which one is on display.
#pragma once

// Value 0 is not used; any value without an enumerator shows no popup.
enum enumPopupTypes : int {
    POPUP_RATE = 1,
    POPUP_HELP = 2,
    POPUP_GAME_EXIT = 3,
    POPUP_MORE_APPS = 4,
    POPUP_PROGRESS_RESTORED = 5,
    POPUP_HINTS_EARNED = 6,
    POPUP_DATA_SETTINGS = 7,
    POPUP_NETWORK_ERROR = 11,
    POPUP_EXIT_WARNING = 12,
    POPUP_NONE = 14,
};
