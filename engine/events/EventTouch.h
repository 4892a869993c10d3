// The event passed with each touch callback: which phase of the gesture it is.
#pragma once

#include "engine/events/Event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

}  // namespace engine
