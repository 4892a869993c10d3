// Copies an SDL surface of any format into the engine's RGBA pixel layout.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class SdlSurfacePixels {
public:
    // The pixels of `surface`, which is freed, as RGBA with straight alpha. Null (the load or render
    // that made it failed) or a surface SDL cannot convert gives nullopt, with SDL's reason in
    // `error`: what every SDL2_image and SDL2_ttf call that makes a surface needs done with it.
    static std::optional<Image> takeImage(SDL_Surface* surface, std::string& error);
};

}  // namespace engine
