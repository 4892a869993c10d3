// Tweens a named value from one number to another and hands it to the target each frame.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>

namespace engine {

class ActionTweenDelegate;

// The target must also be an ActionTweenDelegate; any other target is logged and left alone.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ActionTween(float duration, std::string key, float from, float to);

    std::string key_;
    float from_;
    float to_;
    ActionTweenDelegate* delegate_ = nullptr;
};

}  // namespace engine
