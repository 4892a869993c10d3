// Runs actions side by side; it ends when the longest one ends.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace engine {

class Spawn : public Action {
public:
    // Null entries are logged and skipped.
    static Spawn* create(const std::vector<Action*>& actions);
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<Action*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override;
    double getDuration() const override;

private:
    explicit Spawn(const std::vector<Action*>& actions);

    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
