// Detaches its target from the parent.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    // With cleanup (the default) the target's actions, schedules and listeners stop as well.
    static RemoveSelf* create(bool cleanup = true);

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    bool cleanup_;
};

}  // namespace engine
