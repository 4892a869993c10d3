// Procedural demo images.
#include "DemoArt.h"

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/base/Log.h"

namespace enginedemo {
namespace {

// Paints two small images with cairo and saves them as PNG files. writeImages makes the directory,
// then calls writePng once for each image with a lambda that does the drawing. writePng creates
// and destroys the surface and context around that call, so the lambdas only paint. The second
// image is attempted even when the first could not be written.
bool writePng(const std::string& path, int size, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* context = cairo_create(surface);
    paint(context);
    cairo_destroy(context);
    // A surface that could not be created carries its error status and the write returns it, so
    // this one check covers creation as well as the file.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::format("enginedemo: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Adds the outline to the path without painting it. Cairo joins each quarter arc to the one before
// with a straight line, and those lines become the sides. The radius should be at most half the
// side.
void roundedSquare(cairo_t* context, double x, double y, double side, double radius) {
    cairo_new_sub_path(context);
    cairo_arc(context, x + side - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(context, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
    cairo_arc(context, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
    cairo_arc(context, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(context);
}

}  // namespace

bool DemoArt::writeImages(const std::string& directory) {
    std::error_code error;
    // The error is not examined: this overload does not throw, and if the directory is missing the
    // PNG writes below fail and log it.
    std::filesystem::create_directories(directory, error);
    const bool tile = writePng(directory + "/tile.png", 96, [](cairo_t* context) {
        // The square spans 4 to 92 and the 4-wide stroke is centred on its edge, so the paint
        // reaches from 2 to 94 and stays inside the 96 pixels.
        roundedSquare(context, 4, 4, 88, 16);
        cairo_set_source_rgb(context, 0.95, 0.55, 0.15);
        // Keeps the path, which the stroke below needs for the outline.
        cairo_fill_preserve(context);
        cairo_set_source_rgb(context, 0.45, 0.2, 0.05);
        cairo_set_line_width(context, 4);
        cairo_stroke(context);
        // A mark in one corner shows which way the sprite is turned.
        cairo_arc(context, 28, 28, 10, 0, 2 * M_PI);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_fill(context);
    });
    const bool ring = writePng(directory + "/ring.png", 128, [](cairo_t* context) {
        // A 16-wide stroke at radius 52 covers radii 44 to 60, which leaves 4 pixels free at the
        // edges and a transparent middle.
        cairo_arc(context, 64, 64, 52, 0, 2 * M_PI);
        cairo_set_source_rgba(context, 0.2, 0.6, 0.95, 0.9);
        cairo_set_line_width(context, 16);
        cairo_stroke(context);
    });
    return tile && ring;
}

}  // namespace enginedemo
