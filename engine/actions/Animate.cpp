// Frame animation on a sprite.
#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Picks a frame from the progress of a timed action and gives its image name to the target sprite,
// touching the sprite only when the frame changes.
Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        Log::write("Animate: null animation");
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation != nullptr ? animation->getDuration() : 0.0), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr) {
        Log::write("Animate: the target is not a sprite; nothing is animated");
    }
    // No frame has index -1, so the first update of each run sets an image.
    shownFrame_ = -1;
}

void Animate::update(float progress) {
    // An empty list must end here, since the clamp below needs count - 1 to be at least 0.
    if (sprite_ == nullptr || !animation_ || animation_->getFrames().empty()) {
        return;
    }
    const auto& frames = animation_->getFrames();
    // With 4 frames, progress 0.5 gives frame 2; progress 1 gives 4, which is clamped to 3.
    const auto count = static_cast<int>(frames.size());
    // The small bias keeps a frame boundary reached in float time on the new frame.
    const int frame = std::clamp(static_cast<int>(std::floor(progress * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (frame != shownFrame_) {
        shownFrame_ = frame;
        sprite_->setImage(frames[static_cast<std::size_t>(frame)]);
    }
}

}  // namespace engine
