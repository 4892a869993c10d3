// Sprite frames by name: registered ones, or whole images found by name; and what image files show.
#pragma once

#include "engine/scene/ImageIndex.h"
#include "engine/scene/SpriteFrame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Lookup rule for frame names: a registered frame wins; otherwise the frame name plus ".png" is looked
// up as an image file (the whole image is the frame). A name that is neither logs once and gives no
// frame. Image files are looked up in the image index of the search paths first (ImageIndex: atlas
// regions, trimmed or stored at another density), then as files of their own. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // A frame without an original size shows its rect as a picture of its own.
    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    // Registers the frames of a sprite-sheet property list ("frames" dictionary; each entry with a
    // "frame" or "textureRect" rectangle "{{x,y},{w,h}}", and, for a frame trimmed by the packer,
    // "sourceSize" and "sourceColorRect"), over the image named by its "metadata" "textureFileName"
    // or, failing that, the sheet's name with ".png". Rotated frames are skipped (logged). Returns
    // the number of frames added.
    std::size_t addSpriteFramesWithFile(const std::string& plistName);

    std::optional<SpriteFrame> getSpriteFrame(const std::string& name);
    bool isRegistered(const std::string& name) const { return frames_.count(name) != 0; }

    // What an image file name shows, its texture loading from now on; nullopt when there is no such
    // image (the texture cache logs that once).
    std::optional<SpriteFrame> getImageFrame(const std::string& fileName);
    // What an image name shows by the one naming rule: a name containing ".png" is an image file
    // (getImageFrame), any other a frame name (getSpriteFrame).
    std::optional<SpriteFrame> getFrameForImageName(const std::string& imageName);
    // An image file's whole size in pixels without loading it; 0 × 0 when there is none.
    Size getImageSize(const std::string& fileName);

    void removeAll();

private:
    SpriteFrameCache() = default;
    // The index of the current search paths, read again when they change.
    const ImageIndex& index();
    bool isImage(const std::string& fileName);

    std::unordered_map<std::string, SpriteFrame> frames_;
    std::unordered_set<std::string> reportedMissing_;
    ImageIndex index_;
    std::optional<std::uint64_t> indexGeneration_;
};

}  // namespace engine
