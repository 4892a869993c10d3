// The base of every listener the event dispatcher holds.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Listeners are reference counted: the dispatcher retains each one while it is registered, so the
// creator may let go of it after adding it.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom, Mouse };

    Type getType() const { return type_; }

    // A disabled listener stays registered but receives nothing until enabled again.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    bool enabled_ = true;
};

}  // namespace engine
