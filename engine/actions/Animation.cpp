// Frame-animation data and its images.
#include "engine/actions/Animation.h"

#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

// Builds the list of image names and looks each one up at construction, keeping the results as
// long as the animation lives.
Animation* Animation::createWithImageFiles(std::vector<std::string> images, float delayPerFrame) {
    auto* animation = new Animation(std::move(images), delayPerFrame);
    animation->autorelease();
    return animation;
}

Animation::Animation(std::vector<std::string> frames, float delayPerUnit)
    : frames_(std::move(frames)), delayPerUnit_(std::max(0.0f, delayPerUnit)) {
    loaded_.reserve(frames_.size());
    // Reads the member, as the parameter has been moved from; loaded_ keeps the same order as
    // frames_.
    for (const std::string& name : frames_) {
        loaded_.push_back(SpriteFrameCache::getInstance().getFrameForImageName(name));
    }
}

}  // namespace engine
