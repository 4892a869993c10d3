// Waits for a given time and does nothing else.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float /*progress*/) override {}

private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

}  // namespace engine
