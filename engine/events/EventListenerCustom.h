// A listener for one custom event name.
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

namespace engine {

// Pairs an event name with a callback. The private constructor makes create() the way to obtain
// one, and the name has no setter, so it stays as given at creation.
class EventListenerCustom : public EventListener {
public:
    // Autoreleased.
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return eventName_; }
    void invoke(EventCustom& event) const;

private:
    EventListenerCustom(std::string eventName, std::function<void(EventCustom*)> callback);

    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
