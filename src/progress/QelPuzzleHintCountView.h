// A screen that shows the hint count and must redraw it when the count changes.
#pragma once

// The puzzle screen implements this; the game manager calls it when the hint count is set while
// that screen is current.
class QelPuzzleHintCountView {
public:
    virtual ~QelPuzzleHintCountView() = default;
    virtual void updateHint() = 0;
};
