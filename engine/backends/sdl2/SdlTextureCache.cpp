// Loads images with SDL2_image into renderer textures and lets go of them when unused.
#include "engine/backends/sdl2/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

SdlTextureCache::~SdlTextureCache() {
    for (const auto& entry : entries_) {
        SDL_DestroyTexture(entry.second.texture);
    }
}

SDL_Texture* SdlTextureCache::get(const TexturePtr& texture) {
    if (!texture || !texture->isValid() || texture->getPath().empty()) {
        return nullptr;
    }
    const std::string& path = texture->getPath();
    if (const auto found = entries_.find(path); found != entries_.end()) {
        found->second.lastUsedFrame = frame_;
        if (found->second.owner.expired()) {
            found->second.owner = texture;
        }
        return found->second.texture;
    }
    if (failed_.contains(path)) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    SDL_Texture* loaded = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (loaded == nullptr) {
        Log::format("Renderer: cannot load image %s (%s)", path.c_str(), SDL_GetError());
        failed_.insert(path);
    } else {
        SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(loaded, SDL_ScaleModeLinear);
        entries_.emplace(path, Entry{loaded, texture, frame_});
    }
    SDL_FreeSurface(surface);
    return loaded;
}

void SdlTextureCache::endFrame() {
    std::erase_if(entries_, [this](const auto& entry) {
        const Entry& e = entry.second;
        const bool unused = e.owner.expired() || e.lastUsedFrame + kKeepUnusedFrames < frame_;
        if (unused) {
            SDL_DestroyTexture(e.texture);
        }
        return unused;
    });
    ++frame_;
}

}  // namespace engine
