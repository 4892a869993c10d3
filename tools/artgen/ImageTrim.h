// The part of a picture that draws something: what a trimmed image keeps of it.
#pragma once

namespace artgen {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ImageTrim {
public:
    // The smallest rectangle holding every pixel whose alpha is not 0, grown by `margin` pixels on
    // each side as far as the picture goes; the whole picture when nothing in it draws (so that a
    // trimmed image is never empty). `argb` is cairo's ARGB32 layout: 32-bit pixels with alpha in
    // the top byte, `stride` bytes a row.
    static PixelRect drawnArea(const unsigned char* argb, int width, int height, int stride, int margin);
};

}  // namespace artgen
