// Makes an SDL texture of the engine's pixels in the renderer's own format.
#pragma once

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlImageTexture {
public:
    // A static texture holding a copy of `image`, smoothly scaled, blended by default; null (SDL's
    // error set) when the renderer cannot make it.
    static SDL_Texture* create(SDL_Renderer* renderer, const Image& image);
};

}  // namespace engine
