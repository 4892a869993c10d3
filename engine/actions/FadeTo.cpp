// Opacity tween.
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

// Blends from the opacity found at the start to the given one, in float so that fading down works
// too.
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * progress;
    // Rounded, not cut off: 255 to 0 at progress 0.5 is 127.5 and sets 128.
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

}  // namespace engine
