// Renderer copies of the engine's textures for one SDL renderer, kept while their textures live.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
public:
    // Whether the engine texture's pixels are released once copied: a window's renderer keeps the
    // only copy of each image file, an offscreen canvas (made afresh for each screenshot) leaves
    // them. Pictures made in memory keep their pixels either way: they have no file to reload from.
    enum class EnginePixels { Keep, Release };

    SdlTextureCache(SDL_Renderer* renderer, EnginePixels enginePixels);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's copy of a Ready texture, made from its pixels on first use (the only work the
    // main thread does with an image). Null while there is nothing to draw: a texture still loading
    // or failed, or one whose pixels were released and are being decoded again (asked for here).
    SDL_Texture* get(const TexturePtr& texture);

    void beginFrame();
    // Ends a frame: releases the copies whose engine texture is gone, at most kReleaseBytesPerFrame
    // of them a frame (a screen that goes frees tens of megabytes; freed at once they would stall
    // the frame), the rest in the frames after.
    void endFrame();

    // Copies in use (not those waiting to be released).
    std::size_t size() const { return entries_.size(); }
    // Pixel bytes of the copies (4 a pixel).
    std::size_t bytes() const;
    // Whether the frame since beginFrame met a Ready texture it could not draw yet (its pixels are
    // on their way).
    bool missedPixels() const { return missedPixels_; }

    static constexpr std::size_t kReleaseBytesPerFrame = 4u << 20;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<Texture> owner;
        std::size_t bytes = 0;
    };

    SDL_Renderer* renderer_;
    EnginePixels enginePixels_;
    // Keyed by the engine texture; its weak owner tells a live texture from a new one at the same address.
    std::unordered_map<const Texture*, Entry> entries_;
    // Copies whose texture is gone, oldest first, still to be released.
    std::deque<Entry> released_;
    bool missedPixels_ = false;
};

}  // namespace engine
