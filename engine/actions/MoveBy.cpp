// Relative movement.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    auto* action = new MoveBy(duration, offset);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) { getTarget()->setPosition(start_ + offset_ * progress); }

}  // namespace engine
