// Relative movement.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

// Sets positions from a start point that shifts with moves made by others.
MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    auto* action = new MoveBy(duration, offset);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float progress) {
    Node* target = getTarget();
    // Start 0, offset 100: after 50 is set, a drag to 60 shifts the start to 10, so progress 0.6
    // gives 70.
    start_ += target->getPosition() - previous_;
    previous_ = start_ + offset_ * progress;
    target->setPosition(previous_);
}

}  // namespace engine
