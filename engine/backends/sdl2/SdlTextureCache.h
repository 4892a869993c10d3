// GPU copies of the engine's images for one SDL renderer, kept while sprites still use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's texture for the image at texture->getPath(), loaded on first use; null when the
    // texture is invalid or the file cannot be decoded (logged once per path).
    SDL_Texture* get(const TexturePtr& texture);

    // Ends a frame: releases the images whose engine texture is gone (no sprite holds it any more)
    // and those not drawn for a while.
    void endFrame();

    std::size_t size() const { return entries_.size(); }

    // Frames an image may go undrawn before it is released even though a texture object still exists.
    static constexpr std::uint64_t kKeepUnusedFrames = 600;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> owner;
        std::uint64_t lastUsedFrame = 0;
    };

    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> failed_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
