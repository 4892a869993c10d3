// Scale tween.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

// Blends each axis separately from the scale read at the start to its end value; going from 1 to
// 3, progress 0.25 gives 1.5.
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so a repeated run begins at the scale the target has then.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    getTarget()->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

}  // namespace engine
