// The base of every timed change that runs on a node.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Time contract: the action manager calls step(dt) once per frame. An action consumes up to the
// time it still needs and returns the rest, which composites hand on (a sequence gives a finished
// step's leftover to the next one), so durations add up exactly whatever the frame steps are.
//
// An action object runs on one target at a time; composites restart their children through
// startWithTarget. Actions are reference-counted; `create()` factories return autoreleased objects.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Prepares a run on `target` (resets any progress from an earlier run).
    virtual void startWithTarget(Node* target);
    // Ends the run; the target is forgotten. Stopping twice is harmless.
    virtual void stop();
    // Advances by dt seconds and returns the part of dt not needed (0 while still running).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Total running time in seconds; infinite for actions that never end.
    virtual double getDuration() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
