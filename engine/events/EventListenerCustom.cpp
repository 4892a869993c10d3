// The custom-event listener: a name and a callback.
#include "engine/events/EventListenerCustom.h"

#include <utility>

namespace engine {

// Builds heap-allocated listeners for custom events and runs their stored callback with the
// address of the caller's event.
EventListenerCustom::EventListenerCustom(std::string eventName, std::function<void(EventCustom*)> callback)
    : EventListener(Type::Custom), eventName_(std::move(eventName)), callback_(std::move(callback)) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    // Hands the reference from new to the autorelease pool, so a listener nobody adds or retains
    // does not outlive it.
    listener->autorelease();
    return listener;
}

void EventListenerCustom::invoke(EventCustom& event) const {
    // Calling an empty std::function would throw.
    if (callback_) {
        callback_(&event);
    }
}

}  // namespace engine
