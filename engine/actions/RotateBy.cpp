// Relative rotation.
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

// Computes every angle from the rotation read at the start, so rounding does not build up; 90
// degrees from 30 gives 75 at progress 0.5.
RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) { getTarget()->setRotation(start_ + delta_ * progress); }

}  // namespace engine
