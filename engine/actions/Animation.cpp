// Frame-animation data.
#include "engine/actions/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::createWithImageFiles(std::vector<std::string> images, float delayPerFrame) {
    auto* animation = new Animation(std::move(images), delayPerFrame);
    animation->autorelease();
    return animation;
}

Animation::Animation(std::vector<std::string> frames, float delayPerUnit)
    : frames_(std::move(frames)), delayPerUnit_(std::max(0.0f, delayPerUnit)) {}

}  // namespace engine
