// Starts fast and slows down: progress^(1/rate).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
public:
    // `rate` > 0; 1 is linear.
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    float ease(float progress) const override;

private:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}

    float rate_;
};

}  // namespace engine
