// Function-call action.
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    // A caller that keeps the action must retain it.
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (function_) {
        function_();
    }
}

}  // namespace engine
