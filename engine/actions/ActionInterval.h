// An action that spreads a change over a fixed duration and reports its progress from 0 to 1.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

    // Applies the state at `progress` (0 = start, 1 = end). Called with exactly 1 when it finishes.
    virtual void update(float progress) = 0;

protected:
    // Negative durations count as 0; a zero-length action completes on its first step.
    explicit ActionInterval(double duration);

private:
    double duration_;
    double elapsed_ = 0.0;
};

}  // namespace engine
