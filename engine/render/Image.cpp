// Pixel buffers and their opacity.
#include "engine/render/Image.h"

#include <utility>

namespace engine {

// Takes over a pixel buffer only if its length fits the dimensions, then scans alpha once.
Image::Image(int width, int height, std::vector<std::uint8_t> pixels) {
    // Signs are checked before the casts, which would turn a negative size into a huge one; 2 x 3
    // pixels need 24 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    opaque_ = true;
    for (std::size_t alpha = 3; alpha < pixels_.size(); alpha += 4) {
        if (pixels_[alpha] != 255) {
            opaque_ = false;
            break;
        }
    }
}

}  // namespace engine
