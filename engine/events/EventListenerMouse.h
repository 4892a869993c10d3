// A listener for the mouse wheel.
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

namespace engine {

// Each wheel turn is offered to every listener in asking order until one consumes it by calling
// stopPropagation() on the event.
class EventListenerMouse : public EventListener {
public:
    // Autoreleased.
    static EventListenerMouse* create();

    std::function<void(EventMouse*)> onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::Mouse) {}
};

}  // namespace engine
