// An image read from a PNG as straight (not premultiplied) colour and alpha, for measuring art.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/artcheck/ColourMetrics.h"
#include "tools/artgen/ImageFiles.h"

namespace artcheck {

struct Pixel {
    Srgb colour;
    double alpha = 0;
};

// A pixel over an opaque colour with the source-over rule the renderer uses, on encoded values;
// opacity scales the pixel's own alpha (a sprite's displayed opacity, 0 to 1).
Srgb over(const Pixel& top, double opacity, const Srgb& below);

class RgbaImage {
public:
    // The whole picture of a catalogued image as the game shows it, put back together from its
    // stored pixels (artgen::ImageFiles); nullopt when its file is missing or is not a PNG.
    static std::optional<RgbaImage> readPicture(const artgen::ImageFiles& files, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    RgbaImage(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

}  // namespace artcheck
