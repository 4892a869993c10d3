// Value tween delivered to a delegate.
#include "engine/actions/ActionTween.h"

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Turns the progress of a timed action into a number between two ends and passes it with the key
// to the target, which is looked up as a delegate at each start.
ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* action = new ActionTween(duration, key, from, to);
    action->autorelease();
    return action;
}

ActionTween::ActionTween(float duration, std::string key, float from, float to)
    : ActionInterval(duration), key_(std::move(key)), from_(from), to_(to) {}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Node and delegate are separate types, so only a run-time cast can tell whether this target
    // is both.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
    if (delegate_ == nullptr) {
        Log::format("ActionTween '%s': the target is not a tween delegate", key_.c_str());
    }
}

void ActionTween::update(float progress) {
    // From 10 to 20, progress 0.25 delivers 12.5.
    if (delegate_ != nullptr) {
        delegate_->updateTweenAction(from_ + (to_ - from_) * progress, key_);
    }
}

}  // namespace engine
