// The pixels wrapped as a surface (no copy) and handed to SDL, which converts them once.
#include "engine/backends/sdl2/SdlImageTexture.h"

#include <SDL.h>

namespace engine {

SDL_Texture* SdlImageTexture::create(SDL_Renderer* renderer, const Image& image) {
    if (image.empty()) {
        SDL_SetError("empty image");
        return nullptr;
    }
    // SDL only reads through the surface: the const is cast away for its signature, not to write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.getPixels().data()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace engine
