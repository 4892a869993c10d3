// One finger on the screen, in world coordinates (y up), from touch-down to lift.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// The dispatcher keeps one Touch per finger for the whole gesture, so a listener may keep the
// pointer (retaining it) and recognise the same finger in later callbacks.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the finger was before the latest move (the start location before any move).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The finger moved to `location`; the old location becomes the previous one.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
