// Decoded pixels in memory: what a decoder produces, a texture holds and a renderer uploads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top first with no padding:
// pixel (x, y) starts at byte 4 × (y × width + x).
class Image {
public:
    Image() = default;
    // `pixels` must hold 4 × width × height bytes; anything else gives an empty image.
    Image(int width, int height, std::vector<std::uint8_t> pixels);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    std::size_t getByteSize() const { return pixels_.size(); }
    // Every pixel's alpha is 255: drawing the image needs no blending. Worked out once, here.
    bool isOpaque() const { return opaque_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool opaque_ = false;
};

}  // namespace engine
