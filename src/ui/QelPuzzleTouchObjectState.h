// The kind of a touchable object, which decides whether it takes touches while the game is paused.
#pragma once

enum enumTouchObjectState : int {
    // A control of a screen or of the in-game menu: refuses new touches while the game is paused
    // (screen changes, a popup up, the slide menu moving).
    TOUCH_SCREEN_OBJECT = 1,
    // A control of a popup, overlay or tutorial: takes touches paused or not.
    TOUCH_POPUP_OBJECT = 2,
    // What a button holds before its creator's kind is applied; behaves like TOUCH_POPUP_OBJECT.
    TOUCH_UNSPECIFIED = 3,
};
