// The frames of a frame animation: image names and the time each is shown.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Made with the frames' images loading at once, and holding them while it lives, so that they are
// decoded before they are shown and freed when the animation goes.
class Animation : public Ref {
public:
    // Image names as a Sprite takes them (a name with ".png" is a file, any other a sprite frame).
    // A negative delay counts as 0.
    static Animation* createWithImageFiles(std::vector<std::string> images, float delayPerFrame);

    const std::vector<std::string>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    double getDuration() const { return static_cast<double>(delayPerUnit_) * static_cast<double>(frames_.size()); }

private:
    Animation(std::vector<std::string> frames, float delayPerUnit);

    std::vector<std::string> frames_;
    float delayPerUnit_;
    // What each name shows; held, not read: a sprite finds the same textures by name while they live.
    std::vector<std::optional<SpriteFrame>> loaded_;
};

}  // namespace engine
