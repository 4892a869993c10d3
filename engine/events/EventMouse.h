// A turn of the mouse wheel over a point of the world.
#pragma once

#include "engine/base/Types.h"
#include "engine/events/Event.h"

namespace engine {

class EventMouse : public Event {
public:
    EventMouse(const Vec2& location, float scrollY) : Event(Type::Mouse), location_(location), scrollY_(scrollY) {}

    // Where the pointer is, in world points.
    const Vec2& getLocation() const { return location_; }
    // Wheel notches, fractional for smooth wheels and touchpads. Positive scrolls down the page (the
    // wheel turned towards the user), so content moves up, as under a finger pushing it up.
    float getScrollY() const { return scrollY_; }

private:
    Vec2 location_;
    float scrollY_;
};

}  // namespace engine
