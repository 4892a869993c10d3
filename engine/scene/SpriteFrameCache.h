// Sprite frames by name: registered ones, or whole images found by name.
#pragma once

#include "engine/scene/SpriteFrame.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Lookup rule: a registered frame wins; otherwise the frame name plus ".png" is looked up as an image
// file (the whole image is the frame). A name that is neither logs once and gives no frame.
// Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    // Registers the frames of a sprite-sheet property list ("frames" dictionary; each entry with a
    // "frame" or "textureRect" rectangle "{{x,y},{w,h}}"), over the image named by its "metadata"
    // "textureFileName" or, failing that, the sheet's name with ".png". Rotated frames are skipped
    // (logged). Returns the number of frames added.
    std::size_t addSpriteFramesWithFile(const std::string& plistName);

    std::optional<SpriteFrame> getSpriteFrame(const std::string& name);
    bool isRegistered(const std::string& name) const { return frames_.count(name) != 0; }
    void removeAll();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFrame> frames_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
