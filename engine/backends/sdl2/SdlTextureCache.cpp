// Makes renderer textures from the engine's decoded pixels and lets go of them with the engine texture.
#include "engine/backends/sdl2/SdlTextureCache.h"

#include <SDL.h>

#include "engine/backends/sdl2/SdlImageTexture.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Keeps one renderer copy per engine texture: get() makes it from the decoded pixels on first use,
// and later calls find it in entries_ by the texture's address. endFrame() moves copies whose
// engine texture has died to released_ and destroys a bounded share of that queue. Under
// EnginePixels::Release the decoded pixels go once copied, so a cache that needs them again asks
// for a reload, and get() returns null and sets missedPixels_ meanwhile. The SDL renderer must
// outlive the cache, whose destructor destroys both the copies in use and those queued.
SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, EnginePixels enginePixels)
    : renderer_(renderer), enginePixels_(enginePixels) {}

SdlTextureCache::~SdlTextureCache() {
    for (const auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (const Entry& entry : released_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SdlTextureCache::get(const TexturePtr& texture) {
    if (!texture || !texture->isReady()) {
        return nullptr;
    }
    if (const auto found = entries_.find(texture.get()); found != entries_.end()) {
        // A new texture at a dead one's address finds the old entry, but that entry's owner does
        // not lock to it; the stale copy is queued and a new one made.
        if (found->second.owner.lock() == texture) {
            return found->second.texture;
        }
        released_.push_back(found->second);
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
    // The byte size is recorded here because the pixels may be released just below.
    entries_.emplace(texture.get(), Entry{copy, texture, pixels->getByteSize()});
    // Pixels made in memory could not be decoded again: they stay.
    if (enginePixels_ == EnginePixels::Release && !texture->getPath().empty()) {
        texture->releasePixels();
    }
    return copy;
}

void SdlTextureCache::beginFrame() { missedPixels_ = false; }

void SdlTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            released_.push_back(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // At least one a frame, so that a single large copy goes too.
    std::size_t freed = 0;
    // At 4 MiB a frame, queued copies of 3, 1 and 2 MiB go as 3 + 1 now and 2 next frame.
    while (!released_.empty() && (freed == 0 || freed + released_.front().bytes <= kReleaseBytesPerFrame)) {
        freed += released_.front().bytes;
        SDL_DestroyTexture(released_.front().texture);
        released_.pop_front();
    }
}

std::size_t SdlTextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, entry] : entries_) {
        total += entry.bytes;
    }
    return total;
}

}  // namespace engine
