// Makes renderer textures from the engine's decoded pixels and lets go of them with the engine texture.
#include "engine/backends/sdl2/SdlTextureCache.h"

#include <SDL.h>

#include "engine/backends/sdl2/SdlImageTexture.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, EnginePixels enginePixels)
    : renderer_(renderer), enginePixels_(enginePixels) {}

SdlTextureCache::~SdlTextureCache() {
    for (const auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SdlTextureCache::get(const TexturePtr& texture) {
    if (!texture || !texture->isReady()) {
        return nullptr;
    }
    if (const auto found = entries_.find(texture.get()); found != entries_.end()) {
        if (found->second.owner.lock() == texture) {
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
        entries_.erase(found);
    }
    const std::shared_ptr<const Image>& pixels = texture->getPixels();
    if (!pixels) {
        missedPixels_ = true;
        TextureCache::getInstance().reload(texture);
        return nullptr;
    }
    SDL_Texture* copy = SdlImageTexture::create(renderer_, *pixels);
    if (copy == nullptr) {
        Log::format("Renderer: cannot make a texture of %s (%s)", texture->getName().c_str(), SDL_GetError());
        texture->fail();
        return nullptr;
    }
    entries_.emplace(texture.get(), Entry{copy, texture, pixels->getByteSize()});
    if (enginePixels_ == EnginePixels::Release) {
        texture->releasePixels();
    }
    return copy;
}

void SdlTextureCache::beginFrame() { missedPixels_ = false; }

void SdlTextureCache::endFrame() {
    std::erase_if(entries_, [](const auto& entry) {
        const bool gone = entry.second.owner.expired();
        if (gone) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return gone;
    });
}

std::size_t SdlTextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, entry] : entries_) {
        total += entry.bytes;
    }
    return total;
}

}  // namespace engine
