// An action that happens at one moment and takes no time.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    // Performs the action on the first step and hands back the whole of dt.
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return 0.0; }

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
