// A listener that is offered each finger on its own and claims it by answering true on touch-down.
#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

// onTouchBegan decides: true claims the finger, and then this listener (and only the listeners that
// claimed it) receive its moves, end or cancel. Without onTouchBegan nothing is claimed. A swallowing
// listener that claims a finger hides it from every listener behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    // Autoreleased.
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallowTouches_ = false;
};

}  // namespace engine
