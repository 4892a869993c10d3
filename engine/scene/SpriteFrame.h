// A named rectangle of a texture that a sprite can show.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteFrame {
    TexturePtr texture;
    // In texture pixels, origin at the image's top-left (y down).
    Rect rect;
};

}  // namespace engine
