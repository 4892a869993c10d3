// Absolute movement: a MoveBy whose offset is fixed when it starts.
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    setOffset(end_ - target->getPosition());
    MoveBy::startWithTarget(target);
}

}  // namespace engine
