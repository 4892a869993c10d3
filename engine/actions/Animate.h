// Plays a frame animation once on a sprite.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class Sprite;

// Frame i is shown from i × delay to (i + 1) × delay; the last frame stays when it ends. A target
// that is not a Sprite is logged and left alone.
class Animate : public ActionInterval {
public:
    // A null animation is logged and treated as one without frames.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    int shownFrame_ = -1;
};

}  // namespace engine
