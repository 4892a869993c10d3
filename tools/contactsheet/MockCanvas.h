// A 640 x 1024 design screen to paste generated images and sample texts on, placed the way the
// game places nodes: positions in points from the bottom left, anchors as fractions of a size.
#pragma once

#include "tools/artgen/Colour.h"
#include "tools/artgen/ImageFiles.h"

#include <cairo.h>

#include <array>
#include <map>
#include <string>

namespace contactsheet {

class MockCanvas {
public:
    static constexpr double kWidth = 640;
    static constexpr double kHeight = 1024;

    // Draws on cr (whose user space is the design screen, y down) with images from assetRoot's SD folder.
    MockCanvas(cairo_t* cr, std::string assetRoot);
    ~MockCanvas();
    MockCanvas(const MockCanvas&) = delete;
    MockCanvas& operator=(const MockCanvas&) = delete;

    // Draws an image with its anchor (ax, ay) on (x, y), scaled, turned clockwise by degrees and at
    // opacity alpha. Returns the image's unscaled size, (0, 0) when it cannot be read.
    std::array<double, 2> image(const std::string& name, double x, double y, double sx = 1, double sy = 1,
                                double alpha = 1, double degrees = 0, double ax = 0.5, double ay = 0.5);
    std::array<double, 2> size(const std::string& name);

    // Text in a system font family ("Roboto Light", "Roboto Thin" ...), its middle at y and its
    // left, centre or right at x for ax = 0, 0.5 or 1.
    void text(const std::string& value, const char* family, double size, const artgen::Colour& colour, double x,
              double y, double ax = 0.5, bool bold = false);
    void fill(const artgen::Colour& colour);
    void rect(double x, double y, double w, double h, const artgen::Colour& colour);

    // Images that could not be read so far.
    int missing() const { return missing_; }

private:
    cairo_surface_t* load(const std::string& name);

    cairo_t* cr_;
    std::string root_;
    artgen::ImageFiles files_;
    std::map<std::string, cairo_surface_t*> cache_;
    int missing_ = 0;
};

}  // namespace contactsheet
