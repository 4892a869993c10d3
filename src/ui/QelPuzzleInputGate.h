// What touch routing and the scroll view ask of the game: whether screen controls are shut out now,
// and the game-wide single-touch guard. The UI toolkit keeps neither.
#pragma once

// Three plain functions, so that a gate can be installed once for the whole run: the game's gate
// answers from the game manager (its paused flag and its single-touch guard), installed at launch
// (QelPuzzleLowerLayers::connect). Until a gate is installed nothing is shut out and the guard is a
// flag of the toolkit's own. Main thread only.
struct QelPuzzleInputGate {
    // Screen objects refuse new fingers, and the scroll view the mouse wheel, while this is true.
    bool (*isInputBlocked)();
    // Whether an object holds a finger, and taking or freeing the guard.
    bool (*isTouchGuardHeld)();
    void (*setTouchGuardHeld)(bool held);

    // Every function must be set.
    static void install(const QelPuzzleInputGate& gate);
    static const QelPuzzleInputGate& current();
};
