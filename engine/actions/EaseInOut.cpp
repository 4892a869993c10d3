// Slow at both ends, fast in the middle (the ease-in curve mirrored at half time).
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut(action, rate > 0.0f ? rate : 1.0f);
    ease->autorelease();
    return ease;
}

float EaseInOut::ease(float progress) const {
    const float doubled = progress * 2.0f;
    if (doubled < 1.0f) {
        return 0.5f * std::pow(doubled, rate_);
    }
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate_);
}

}  // namespace engine
