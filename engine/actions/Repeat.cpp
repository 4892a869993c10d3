// Counted repetition.
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

// Plays one inner action times_ times by starting, stepping and stopping it in a loop, with the
// unused time of one run fed into the next. innerRunning_ is true between an inner start and its
// stop, so stop ends an interrupted run once.
Repeat* Repeat::create(Action* action, unsigned times) {
    if (action == nullptr) {
        Log::write("Repeat: null action");
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

double Repeat::getDuration() const { return inner_ ? inner_->getDuration() * times_ : 0.0; }

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    Action::stop();
}

double Repeat::step(double dt) {
    double remaining = dt;
    while (!isDone()) {
        if (!innerRunning_) {
            inner_->startWithTarget(getTarget());
            innerRunning_ = true;
        }
        remaining = inner_->step(remaining);
        if (getTarget() == nullptr) {
            return 0.0;
        }
        if (!inner_->isDone()) {
            return 0.0;
        }
        inner_->stop();
        innerRunning_ = false;
        ++count_;
    }
    // With two runs of 1 s, step(2.5) completes both and returns 0.5.
    return remaining;
}

}  // namespace engine
