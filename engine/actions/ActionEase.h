// The base of easing wrappers: runs a timed action on a reshaped time curve.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Same duration as the wrapped action; only the progress handed to it is reshaped.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    // A null action is logged; the wrapper then only waits.
    explicit ActionEase(ActionInterval* inner);
    // Maps linear progress (0 to 1) to eased progress; must keep 0 at 0 and 1 at 1.
    virtual float ease(float progress) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
