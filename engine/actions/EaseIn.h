// Starts slowly and speeds up: progress^rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
public:
    // `rate` > 0; 1 is linear.
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    float ease(float progress) const override;

private:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}

    float rate_;
};

}  // namespace engine
