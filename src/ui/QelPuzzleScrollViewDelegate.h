// What a scroll view tells its owner: a drag started, the content moved, the finger lifted, it stopped.
#pragma once

class QelPuzzleScrollView;

// The owners (the level and stage menus) switch their buttons off when a drag starts and on again
// when scrolling stops. Views never own or delete their delegate.
class QelPuzzleScrollViewDelegate {
public:
    // The finger moved past the start threshold: from now on the content follows it.
    virtual void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView* view) = 0;
    // The content moved (by a drag step, a deceleration frame, an animation frame or directly).
    virtual void QelPuzzleScrollViewDidScroll(QelPuzzleScrollView* /*view*/) {}
    // A finger that had dragged was lifted.
    virtual void QelPuzzleScrollViewDidTouchEnd(QelPuzzleScrollView* /*view*/) {}
    // `intermediate` is false when the content came to rest or was placed directly, true for a stop
    // that is not the end (a frame of an animated scroll, a lifted finger that did not drag).
    virtual void QelPuzzleScrollViewDidScrollStopped(bool intermediate, QelPuzzleScrollView* view) = 0;
    virtual void QelPuzzleScrollViewDidZoom(QelPuzzleScrollView* /*view*/) {}

protected:
    // Not virtual on purpose: nobody deletes a delegate through this interface.
    ~QelPuzzleScrollViewDelegate() = default;
};
