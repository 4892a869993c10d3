// Runs actions one after another; the time one leaves over goes to the next.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

// Instant actions in the list run in the frame in which the time before them has passed; several
// can run in one frame, in order. Null entries are logged and skipped.
class Sequence : public Action {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<Action*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    double getDuration() const override;

private:
    explicit Sequence(const std::vector<Action*>& actions);

    std::vector<RefPtr<Action>> actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
