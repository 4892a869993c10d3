// A listener for keys going down and up.
#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    // Autoreleased.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
