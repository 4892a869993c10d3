// Starts slowly and speeds up: progress^rate.
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn(action, rate > 0.0f ? rate : 1.0f);
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float progress) const {
    return std::pow(progress, rate_);
}

}  // namespace engine
