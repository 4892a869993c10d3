// The touch mix-in of every touchable game object, with the game-wide single-touch guard.
#pragma once

#include <optional>

#include "engine/base/Types.h"
#include "src/ui/QelPuzzleTouchObjectState.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

// A second base class beside a node. The derived class calls addEventListenerForSingleTouch(itself)
// once; from then on a new finger is offered to it only when interaction is on, no other object holds
// a finger (the game-wide single-touch guard, kept behind QelPuzzleInputGate), the node and all its
// ancestors are visible, the finger lands inside getRect() (the node's space, relative to its anchor
// point) and ccTouchBegin agrees. The object that accepts a finger sets the guard until that finger
// ends or is cancelled, or until its interaction is switched off. Buttons lose the finger when it
// slides off them (a cancel); other objects hear every move. Main thread only.
class QelPuzzleTouchManager {
public:
    QelPuzzleTouchManager() = default;
    QelPuzzleTouchManager(const QelPuzzleTouchManager&) = delete;
    QelPuzzleTouchManager& operator=(const QelPuzzleTouchManager&) = delete;
    // Removes every listener registered for the target node.
    virtual ~QelPuzzleTouchManager();

    // The listener's callbacks; derived classes override the cc* operations instead.
    virtual bool zTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void zTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void zTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void zTouchCancelled(engine::Touch* touch, engine::Event* event);

    // The hit rectangle in the node's space relative to its anchor point.
    virtual engine::Rect getRect() = 0;
    // Whether the object takes a finger that passed every other test of touch-down.
    virtual bool ccTouchBegin(engine::Touch* touch, engine::Node* node) = 0;
    virtual void ccTouchMove(engine::Touch* touch, engine::Node* node);
    virtual void ccTouchEnd(engine::Touch* touch, engine::Node* node);
    virtual void ccTouchCancel(engine::Touch* touch, engine::Node* node);

    virtual bool getUserInteractionEnable() { return userInteractionEnable_; }
    // Switching off while holding a finger drops it and frees the guard, without ccTouchEnd or
    // ccTouchCancel: how a scrolling list takes over a finger that began on one of its buttons.
    virtual void setUserInteractionEnable(bool enable);
    virtual engine::Size getUserTouchArea() { return userTouchArea_; }

    // Interaction on, no finger held, and a one-finger listener (not swallowing, scene-graph
    // priority) registered for `node`. Call once.
    void addEventListenerForSingleTouch(engine::Node* node);
    // False when any ancestor of `node` is invisible (the node itself is not looked at): such a node
    // takes no new fingers.
    static bool hasVisibleParents(const engine::Node* node);
    // A rectangle of `size` placed around the anchor exactly as the node's own content is:
    // origin (−anchor.x × width, −anchor.y × height).
    static engine::Rect getRectCalculation(const engine::Vec2& anchor, const engine::Size& size);
    // For a child that finishes its parent's finger: ends the held finger without touching the guard.
    void ccTouchEndFromChild(engine::Touch* touch, engine::Node* node);

    // For engine::TreeDump::setInteractiveProbe: whether a node using this mix-in takes new fingers
    // now (its interaction switch); nullopt for every other node.
    static std::optional<bool> interactiveProbe(const engine::Node& node);

    bool isTouchActive() const { return touchActive_; }

protected:
    // Objects of `state` refuse new fingers while the input gate blocks input, that is while the game
    // is paused (screen objects do).
    static bool isRefusedWhilePaused(enumTouchObjectState state);

    // Width and height of the hit rectangle in the node's unscaled coordinates.
    engine::Size userTouchArea_;

private:
    // The finger in the target's space relative to its anchor point.
    engine::Vec2 locationInTarget(const engine::Touch* touch) const;
    // Whether a finger sliding off the target ends the press.
    bool cancelsWhenSlidOff() const;

    engine::Node* touchTarget_ = nullptr;
    bool touchActive_ = false;
    bool userInteractionEnable_ = false;
};
