// Self-removal action.
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

// Detaches the target from its parent on execute, handing on the stored cleanup flag; without a
// target nothing happens.
RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    if (Node* target = getTarget()) {
        target->removeFromParentAndCleanup(cleanup_);
    }
}

}  // namespace engine
