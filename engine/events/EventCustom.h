// A named event posted by the app, with optional user data that the poster owns.
#pragma once

#include <string>
#include <utility>

#include "engine/events/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    // Valid only during the dispatch.
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
