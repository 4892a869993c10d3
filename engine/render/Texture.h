// An image known to the engine: where it lives and how many pixels it has.
#pragma once

#include "engine/base/Types.h"

#include <memory>
#include <string>

namespace engine {

// Pixels are not decoded here; a renderer loads them from `getPath()` on first use and may key its
// own caches by that path. A texture whose file is missing has a zero size and `isValid()` false.
class Texture {
public:
    Texture(std::string name, std::string path, int pixelWidth, int pixelHeight);

    // The name it was asked for ("UI/BG.png").
    const std::string& getName() const { return name_; }
    // The resolved file path (empty when the file was not found).
    const std::string& getPath() const { return path_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    Size getPixelSize() const;
    bool isValid() const { return pixelWidth_ > 0 && pixelHeight_ > 0; }

private:
    std::string name_;
    std::string path_;
    int pixelWidth_;
    int pixelHeight_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
