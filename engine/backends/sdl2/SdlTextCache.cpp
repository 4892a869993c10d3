// Renders text lines with SDL2_ttf into renderer textures, keyed by font, size and text.
#include "engine/backends/sdl2/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"

namespace engine {

SdlTextCache::~SdlTextCache() {
    for (const auto& entry : lines_) {
        SDL_DestroyTexture(entry.second.texture);
    }
}

SDL_Texture* SdlTextCache::get(const std::string& fontPath, int pixelSize, const std::string& text) {
    if (text.empty() || fontPath.empty() || pixelSize <= 0) {
        return nullptr;
    }
    LineKey key{fontPath, pixelSize, text};
    if (const auto found = lines_.find(key); found != lines_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second.texture;
    }
    TTF_Font* ttf = failedLines_.contains(key) ? nullptr : FontCache::getInstance().getFont(fontPath, pixelSize);
    if (ttf == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        // Remembered so that a line too long for a texture is reported once, not every frame.
        failedLines_.insert(key);
        Log::format("Renderer: cannot render text \"%s\" (%s)", text.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    lines_.emplace(std::move(key), Line{texture, frame_});
    return texture;
}

void SdlTextCache::endFrame() {
    std::erase_if(lines_, [this](const auto& entry) {
        const bool unused = entry.second.lastUsedFrame + kKeepUnusedFrames < frame_;
        if (unused) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return unused;
    });
    ++frame_;
}

}  // namespace engine
