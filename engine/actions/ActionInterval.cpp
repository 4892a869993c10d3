// Progress bookkeeping for timed actions, with exact hand-back of unused time.
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times arrive as floats: a step that ends within this margin of the duration finishes it, so
// 0.1 + 0.2 of float frame time completes a 0.3 s action instead of leaving a sliver for later.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ActionInterval::ActionInterval(double duration) : duration_(std::max(0.0, duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double ActionInterval::step(double dt) {
    const double remaining = duration_ - elapsed_;
    if (dt >= remaining - kTimeEpsilon) {
        elapsed_ = duration_;
        update(1.0f);
        return std::max(0.0, dt - remaining);
    }
    elapsed_ += std::max(0.0, dt);
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0;
}

}  // namespace engine
