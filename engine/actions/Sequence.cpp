// Sequential composition of actions.
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

// Steps through a list of actions, starting each one when its turn comes and stopping it before
// the next begins. index_ names the current child and currentStarted_ tells whether it still needs
// a stop. An empty list is done at once and returns its time untouched.
Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<Action*>& actions) {
    for (Action* action : actions) {
        if (action == nullptr) {
            Log::write("Sequence: null action skipped");
            continue;
        }
        actions_.emplace_back(action);
    }
}

double Sequence::getDuration() const {
    double total = 0.0;
    for (const auto& action : actions_) {
        total += action->getDuration();
    }
    return total;
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && index_ < actions_.size()) {
        actions_[index_]->stop();
    }
    currentStarted_ = false;
    Action::stop();
}

double Sequence::step(double dt) {
    double remaining = dt;
    while (index_ < actions_.size()) {
        Action* current = actions_[index_].get();
        if (!currentStarted_) {
            current->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        remaining = current->step(remaining);
        // Leaves before index_ is advanced, because stop has already stopped the current child and
        // a second stop must not follow.
        if (getTarget() == nullptr) {
            // A callback in the sequence stopped it.
            return 0.0;
        }
        if (!current->isDone()) {
            return 0.0;
        }
        current->stop();
        currentStarted_ = false;
        ++index_;
    }
    // With children of 0.3 s and 0.5 s, step(0.4) finishes the first and gives 0.1 s to the
    // second.
    return remaining;
}

}  // namespace engine
