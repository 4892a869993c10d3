// Moves the target by an offset over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

// Moves along the straight line from where the target was when the action started. Moves made by
// others meanwhile (another MoveBy, a drag) are kept and added to, so simultaneous moves combine.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& offset);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(float duration, const Vec2& offset) : ActionInterval(duration), offset_(offset) {}
    void setOffset(const Vec2& offset) { offset_ = offset; }

private:
    Vec2 start_;
    Vec2 previous_;
    Vec2 offset_;
};

}  // namespace engine
