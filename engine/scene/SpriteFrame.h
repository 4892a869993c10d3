// A named rectangle of a texture that a sprite can show, with where it lies in the whole image.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

// All in pixels, origins at the image's top-left (y down). A frame cut from a sheet or trimmed
// to its drawn area keeps the size of the whole picture it was cut from (originalSize) and the place
// its pixels go in it (placement); for an untrimmed frame placement is (0, 0, originalSize) and has
// the size of rect. A placement of another size than rect stretches the stored pixels over it.
struct SpriteFrame {
    TexturePtr texture;
    Rect rect;           // the stored pixels in the texture
    Size originalSize;   // the whole image: what a sprite's content size derives from
    Rect placement;      // where rect's pixels go in the whole image

    // A frame that shows `rect` of `texture` as a picture of its own.
    static SpriteFrame whole(TexturePtr texture, const Rect& rect) {
        return {std::move(texture), rect, rect.size, Rect(Vec2::ZERO, rect.size)};
    }
};

}  // namespace engine
