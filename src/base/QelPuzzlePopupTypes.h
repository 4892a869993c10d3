// Identifiers of the popups, their appear and disappear animations, and the moments of popup callbacks.
#pragma once

// Value 0 is not used; any value without an enumerator shows no popup. The game manager records
// which one is on display.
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

// How a popup comes and goes.
enum enumPopupAnimTypes : int {
    // Grows from nothing past full size (1.1 in 0.2 s) and settles (1.0 in 0.1 s); shrinks away in 0.15 s.
    POPUP_ANIM_SCALE = 0,
    // Fades in over 0.3 s; out over 0.15 s.
    POPUP_ANIM_FADE = 1,
    // Rises 0.6 of the visible height from below in 0.25 s; sinks as far in 0.15 s.
    POPUP_ANIM_SLIDE = 2,
};

// When one-shot popup callbacks run.
enum enumPopupCallbacks : int {
    // A popup has finished appearing (not when a put-aside popup is brought back).
    POPUP_CB_APPEARED = 1,
    // A popup has finished disappearing.
    POPUP_CB_DISAPPEARED = 3,
};
