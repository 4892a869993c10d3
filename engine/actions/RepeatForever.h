// Runs an action again and again until stopped.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Leftover time of one run goes into the next. A body that takes no time runs once per frame.
class RepeatForever : public Action {
public:
    // A null action is logged; the result then does nothing, forever.
    static RepeatForever* create(Action* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    double getDuration() const override;

private:
    explicit RepeatForever(Action* action) : inner_(action) {}

    RefPtr<Action> inner_;
    bool innerRunning_ = false;
};

}  // namespace engine
