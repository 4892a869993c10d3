// One-shot actions.
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt) {
    if (!done_) {
        // Marked first: the action may stop or restart itself while it executes.
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace engine
