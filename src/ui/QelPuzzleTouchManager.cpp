// Single-finger routing for touchable game objects and the single-touch guard.
#include "src/ui/QelPuzzleTouchManager.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleInputGate.h"

// Turns one finger's raw touch callbacks into begin, move, end and cancel calls on a game object,
// letting one object at a time hold a finger. A finger passes the switch, guard, visibility and
// rectangle tests in zTouchBegan before ccTouchBegin may accept it. Acceptance sets touchActive_
// and the shared guard together, and the later callbacks do nothing unless touchActive_ is set.
// Register the node first, since the target stays null until then.
QelPuzzleTouchManager::~QelPuzzleTouchManager() {
    if (touchTarget_ != nullptr) {
        touchTarget_->getEventDispatcher()->removeListenersFor(touchTarget_);
        touchTarget_ = nullptr;
    }
}

void QelPuzzleTouchManager::addEventListenerForSingleTouch(engine::Node* node) {
    touchActive_ = false;
    userInteractionEnable_ = true;
    touchTarget_ = node;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The callbacks capture this, so the listener must not outlive the object; the destructor
    // removes it through the target.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return zTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { zTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { zTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { zTouchCancelled(touch, event); };
    // Not swallowing: objects behind see the finger too and refuse it because of the guard.
    node->getEventDispatcher()->addListener(listener, node);
}

bool QelPuzzleTouchManager::hasVisibleParents(const engine::Node* node) {
    for (const engine::Node* ancestor = node->getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    return true;
}

// Anchor (0.5, 0.5) with size 200 × 100 gives origin (-100, -50), so the anchor point is (0, 0) in
// the result.
engine::Rect QelPuzzleTouchManager::getRectCalculation(const engine::Vec2& anchor, const engine::Size& size) {
    return {-anchor.x * size.width, -anchor.y * size.height, size.width, size.height};
}

bool QelPuzzleTouchManager::zTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!userInteractionEnable_ || touchTarget_ == nullptr) {
        return false;
    }
    const QelPuzzleInputGate& gate = QelPuzzleInputGate::current();
    if (gate.isTouchGuardHeld() || !hasVisibleParents(touchTarget_) || !touchTarget_->isVisible()) {
        return false;
    }
    touchActive_ = false;
    if (!getRect().containsPoint(locationInTarget(touch))) {
        return false;
    }
    touchActive_ = ccTouchBegin(touch, touchTarget_);
    // A refusal leaves the guard free, so another object can still take the same finger.
    if (touchActive_) {
        gate.setTouchGuardHeld(true);
    }
    return touchActive_;
}

void QelPuzzleTouchManager::zTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!touchActive_) {
        return;
    }
    if (cancelsWhenSlidOff() && !getRect().containsPoint(locationInTarget(touch))) {
        // This frees the guard and clears touchActive_, so sliding back onto the button does not
        // resume the press.
        zTouchCancelled(touch, event);
        return;
    }
    ccTouchMove(touch, touchTarget_);
}

void QelPuzzleTouchManager::zTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!touchActive_) {
        return;
    }
    // Guard and flag are released before the handler runs, so ccTouchEnd already sees the object
    // as idle, and no member is touched after it returns.
    QelPuzzleInputGate::current().setTouchGuardHeld(false);
    touchActive_ = false;
    ccTouchEnd(touch, touchTarget_);
}

void QelPuzzleTouchManager::zTouchCancelled(engine::Touch* touch, engine::Event* /*event*/) {
    if (!touchActive_) {
        return;
    }
    QelPuzzleInputGate::current().setTouchGuardHeld(false);
    touchActive_ = false;
    ccTouchCancel(touch, touchTarget_);
}

void QelPuzzleTouchManager::ccTouchMove(engine::Touch* /*touch*/, engine::Node* /*node*/) {}

void QelPuzzleTouchManager::ccTouchEnd(engine::Touch* /*touch*/, engine::Node* /*node*/) {}

void QelPuzzleTouchManager::ccTouchCancel(engine::Touch* /*touch*/, engine::Node* /*node*/) {}

void QelPuzzleTouchManager::setUserInteractionEnable(bool enable) {
    userInteractionEnable_ = enable;
    // The touchActive_ test keeps an idle object from releasing a guard that another object holds.
    if (!enable && touchActive_) {
        touchActive_ = false;
        QelPuzzleInputGate::current().setTouchGuardHeld(false);
    }
}

void QelPuzzleTouchManager::ccTouchEndFromChild(engine::Touch* touch, engine::Node* node) {
    if (touchActive_) {
        // With the flag cleared, a later zTouchEnded for this finger returns early, so ccTouchEnd
        // does not run twice.
        touchActive_ = false;
        ccTouchEnd(touch, node);
    }
}

std::optional<bool> QelPuzzleTouchManager::interactiveProbe(const engine::Node& node) {
    // A cross-cast: the mix-in is a sibling base of the node, so only a runtime check can find it.
    if (const auto* touchable = dynamic_cast<const QelPuzzleTouchManager*>(&node)) {
        return touchable->userInteractionEnable_;
    }
    return std::nullopt;
}

bool QelPuzzleTouchManager::isRefusedWhilePaused(enumTouchObjectState state) {
    return state == TOUCH_SCREEN_OBJECT && QelPuzzleInputGate::current().isInputBlocked();
}

engine::Vec2 QelPuzzleTouchManager::locationInTarget(const engine::Touch* touch) const {
    // Anchor-relative, to match the space getRect() uses. Needs a non-null target.
    return touchTarget_->convertToNodeSpaceAR(touch->getLocation());
}

bool QelPuzzleTouchManager::cancelsWhenSlidOff() const {
    return dynamic_cast<const QelPuzzleCustomButton*>(touchTarget_) != nullptr;
}
