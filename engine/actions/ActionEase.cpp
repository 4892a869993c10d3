// Easing wrapper plumbing.
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

// Passes start, stop and reshaped progress on to the wrapped action, whose own step() is not used:
// time is counted by the wrapper alone.
ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0.0), inner_(inner) {
    if (inner == nullptr) {
        Log::write("ActionEase: null action");
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without an inner action the duration is 0, so the wrapper finishes on its first step.
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void ActionEase::stop() {
    if (inner_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    if (inner_) {
        inner_->update(ease(progress));
    }
}

}  // namespace engine
