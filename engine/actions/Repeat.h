// Runs an action a fixed number of times back to back.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Each run starts where the previous one's leftover time leaves off. times = 0 finishes at once.
class Repeat : public Action {
public:
    // A null action is logged and gives a Repeat that finishes at once.
    static Repeat* create(Action* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return !inner_ || count_ >= times_; }
    double getDuration() const override;

private:
    Repeat(Action* action, unsigned times) : inner_(action), times_(times) {}

    RefPtr<Action> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
