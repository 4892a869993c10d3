// Starts fast and slows down: progress^(1/rate).
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut(action, rate > 0.0f ? rate : 1.0f);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float progress) const {
    return std::pow(progress, 1.0f / rate_);
}

}  // namespace engine
