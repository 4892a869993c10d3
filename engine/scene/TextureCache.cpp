// Texture records keyed by image name, with sizes read from the files.
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t readBigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

bool readSizeBySdlImage(const std::string& path, int& width, int& height) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return false;
    }
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static auto* instance = new TextureCache();
    return *instance;
}

bool TextureCache::readPngSize(const std::string& path, int& width, int& height) {
    // Signature (8), IHDR length (4) and type (4), then width and height as big-endian 32-bit values.
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        return false;
    }
    const std::uint32_t w = readBigEndian32(header.data() + 16);
    const std::uint32_t h = readBigEndian32(header.data() + 20);
    // PNG caps dimensions at 2^31 - 1; anything larger is a damaged file.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    if (const auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    int width = 0;
    int height = 0;
    if (path.empty()) {
        Log::format("Texture: image not found: %s", name.c_str());
    } else if (!readPngSize(path, width, height) && !readSizeBySdlImage(path, width, height)) {
        Log::format("Texture: cannot read the image size of %s", path.c_str());
        width = 0;
        height = 0;
    }
    auto texture = std::make_shared<const Texture>(name, width > 0 ? path : std::string(), width, height);
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace engine
