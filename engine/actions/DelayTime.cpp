// Waiting action.
#include "engine/actions/DelayTime.h"

namespace engine {

// Waits by running a timed action whose update does nothing.
DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime(seconds);
    action->autorelease();
    return action;
}

}  // namespace engine
