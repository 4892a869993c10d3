// A screen that shows the hint count and must redraw it when the count changes.
#pragma once

// The puzzle screen implements this and sets itself as the game manager's view from when its buttons
// are built until it starts to leave; the game manager calls it whenever the hint count is set.
class QelPuzzleHintCountView {
public:
    virtual ~QelPuzzleHintCountView() = default;
    virtual void updateHint() = 0;
};
