// Loads image records once per name and hands out shared textures.
#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

// Names are resolved through FileUtils (search paths first, then the asset root). Only the size is
// read here: from the PNG header, or by decoding other formats with SDL2_image. A name that finds no
// readable image logs one line and yields a texture of size 0 (cached, so it is logged once).
// Main thread only.
class TextureCache {
public:
    static TextureCache& getInstance();

    TexturePtr addImage(const std::string& name);
    // Whether `name` has been loaded (found or not).
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void removeAll() { textures_.clear(); }
    std::size_t size() const { return textures_.size(); }

    // Pixel size from the first bytes of a PNG file: the IHDR chunk. False when not a PNG.
    static bool readPngSize(const std::string& path, int& width, int& height);

private:
    TextureCache() = default;

    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
