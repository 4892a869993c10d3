// Copies an SDL surface of any format into the engine's RGBA pixel layout.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class SdlSurfacePixels {
public:
    // The surface's pixels as RGBA with straight alpha; nullopt when SDL cannot convert them, with
    // SDL's reason in `error`. The surface is left as it is.
    static std::optional<Image> toImage(SDL_Surface* surface, std::string& error);
};

}  // namespace engine
