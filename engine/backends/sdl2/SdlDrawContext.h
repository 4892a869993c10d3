// What the desktop backend hands to a custom draw command as its backend context.
#pragma once

#include "engine/base/Types.h"

struct SDL_Renderer;

namespace engine {

// CustomCommand::draw receives a pointer to this as `void* backendContext`.
struct SdlDrawContext {
    SDL_Renderer* renderer = nullptr;
    // World points (y up) to the renderer's output pixels (y down).
    AffineTransform worldToPixels;
};

}  // namespace engine
