// Parallel composition of actions.
#include "engine/actions/Spawn.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

// Starts all children together and gives each the same dt, not what another left over. finished_
// runs parallel to actions_ and marks children that need no further step or stop. The whole is
// done when every flag is set, which holds at once for an empty list.
Spawn* Spawn::create(const std::vector<Action*>& actions) {
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<Action*>& actions) {
    for (Action* action : actions) {
        if (action == nullptr) {
            Log::write("Spawn: null action skipped");
            continue;
        }
        actions_.emplace_back(action);
    }
    // Before the first start the flags are true, so stop leaves children alone that were not
    // started.
    finished_.assign(actions_.size(), true);
}

double Spawn::getDuration() const {
    double longest = 0.0;
    for (const auto& action : actions_) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

bool Spawn::isDone() const {
    return std::all_of(finished_.begin(), finished_.end(), [](bool finished) { return finished; });
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
    finished_.assign(actions_.size(), false);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    Action::stop();
}

double Spawn::step(double dt) {
    // The leftover is what remains after the last of them finished, i.e. the smallest leftover of
    // those finishing in this step.
    double leftover = dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        const double left = actions_[i]->step(dt);
        // A child's step can stop the whole Spawn; stop has then dealt with the unfinished
        // children, so the loop must not go on.
        if (getTarget() == nullptr) {
            return 0.0;
        }
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            finished_[i] = true;
            // For children needing 0.3 s and 0.8 s, step(1.0) sees 0.7 and 0.2 left and returns
            // 0.2.
            leftover = std::min(leftover, left);
        }
    }
    return isDone() ? leftover : 0.0;
}

}  // namespace engine
