// What a node implements to be driven by an ActionTween.
#pragma once

#include <string>

namespace engine {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    // Called on every step of the tween with the current value and the tween's key.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

}  // namespace engine
