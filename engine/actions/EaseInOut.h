// Slow at both ends, fast in the middle (the ease-in curve mirrored at half time).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseInOut : public ActionEase {
public:
    // `rate` > 0; 1 is linear.
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    float ease(float progress) const override;

private:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}

    float rate_;
};

}  // namespace engine
