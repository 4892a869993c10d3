// Turns the target by an angle over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Degrees; positive turns clockwise on screen, like Node::setRotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

    float start_ = 0.0f;
    float delta_;
};

}  // namespace engine
