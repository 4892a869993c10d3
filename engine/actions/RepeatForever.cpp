// Endless repetition.
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

#include <limits>

namespace engine {

// Restarts one inner action each time it is done, carrying unused time over within a step. Without
// an inner action, step returns early and innerRunning_ stays false, so stop has nothing to
// dereference.
RepeatForever* RepeatForever::create(Action* action) {
    if (action == nullptr) {
        Log::write("RepeatForever: null action");
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

double RepeatForever::getDuration() const { return std::numeric_limits<double>::infinity(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerRunning_ = false;
}

void RepeatForever::stop() {
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    Action::stop();
}

double RepeatForever::step(double dt) {
    if (!inner_) {
        return 0.0;
    }
    double remaining = dt;
    while (true) {
        if (!innerRunning_) {
            inner_->startWithTarget(getTarget());
            innerRunning_ = true;
        }
        remaining = inner_->step(remaining);
        if (getTarget() == nullptr || !inner_->isDone()) {
            return 0.0;
        }
        inner_->stop();
        innerRunning_ = false;
        // A body without duration uses up no time, so looping on would not end. With a 0.4 s body,
        // step(1.0) completes two runs and gives 0.2 s to a third.
        if (inner_->getDuration() <= 0.0 || remaining <= 0.0) {
            return 0.0;
        }
    }
}

}  // namespace engine
