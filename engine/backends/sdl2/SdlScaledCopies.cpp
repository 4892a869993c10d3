// Scaling large unchanged images once into render targets.
#include "engine/backends/sdl2/SdlScaledCopies.h"

#include <SDL.h>

namespace engine {

// Keeps scaled render targets keyed by image address, source texels and placement. A drawing asked
// for in frame 1 gets null, in frame 2 its copy is made, and from frame 3 it is found in the map.
// endFrame() has to run once after each frame's get() calls, since it both drops idle copies and
// moves this frame's requests into the set the next frame checks. The textures belong to this
// object, so callers must not destroy them.
SdlScaledCopies::~SdlScaledCopies() {
    for (const auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* SdlScaledCopies::get(const TexturePtr& image, SDL_Texture* source, const SDL_Rect& texels,
                                  const SDL_Rect& placed, const SDL_Rect& visible) {
    const Key key{image.get(), texels.x, texels.y, texels.w, texels.h, placed.x, placed.y, placed.w, placed.h};
    if (const auto found = copies_.find(key); found != copies_.end()) {
        // The key holds a bare address, which a new image can reuse after the old one is freed.
        // The weak owner tells them apart, and a stale copy is dropped here.
        if (found->second.owner.lock() == image) {
            found->second.drawn = true;
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
        copies_.erase(found);
    }
    seenNow_.insert(key);
    if (!seenLast_.contains(key)) {
        return nullptr;
    }
    // A failed copy is not stored, so the caller scales as usual and the next frame tries again.
    SDL_Texture* copy = make(source, texels, placed, visible);
    if (copy != nullptr) {
        const std::size_t bytes = static_cast<std::size_t>(visible.w) * static_cast<std::size_t>(visible.h) * 4;
        copies_.emplace(key, Copy{copy, image, bytes, true});
    }
    return copy;
}

SDL_Texture* SdlScaledCopies::make(SDL_Texture* source, const SDL_Rect& texels, const SDL_Rect& placed,
                                   const SDL_Rect& visible) {
    Uint32 format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(source, &format, &access, &w, &h) != 0) {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, visible.w, visible.h);
    if (copy == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The image's own pixels, alpha included: its blending, tint and opacity apply when the copy is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Shifts the placement into the copy's own coordinates. An image placed at x -100, 1000 wide,
    // with 0 to 800 visible, lands at -100 on an 800 wide copy, which cuts off both sides.
    const SDL_Rect onCopy{placed.x - visible.x, placed.y - visible.y, placed.w, placed.h};
    SDL_RenderCopy(renderer_, source, &texels, &onCopy);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    return copy;
}

void SdlScaledCopies::endFrame() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        Copy& copy = it->second;
        if (!copy.drawn || copy.owner.expired()) {
            SDL_DestroyTexture(copy.texture);
            it = copies_.erase(it);
        } else {
            // Cleared for the coming frame; only a hit in get() sets it again.
            copy.drawn = false;
            ++it;
        }
    }
    seenLast_ = std::move(seenNow_);
    seenNow_.clear();
}

std::size_t SdlScaledCopies::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, copy] : copies_) {
        total += copy.bytes;
    }
    return total;
}

}  // namespace engine
