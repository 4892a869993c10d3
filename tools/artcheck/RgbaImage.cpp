// Pictures read through cairo, which stores premultiplied ARGB: colours are divided by alpha again.
#include "tools/artcheck/RgbaImage.h"

#include <cairo.h>

#include <cstdint>

namespace artcheck {

// Composites one picture pixel over an opaque colour and unpacks a catalogued picture from a cairo
// surface into straight colour plus alpha. The two belong together: blending multiplies colour by
// alpha itself, so it needs the undivided values the reader recovers. At alpha 0.5 and opacity
// 0.5, a channel of 1.0 over 0.2 gives 0.25 + 0.15 = 0.4.
Srgb over(const Pixel& top, double opacity, const Srgb& below) {
    const double a = top.alpha * opacity;
    return {top.colour.r * a + below.r * (1 - a), top.colour.g * a + below.g * (1 - a),
            top.colour.b * a + below.b * (1 - a)};
}

std::optional<RgbaImage> RgbaImage::readPicture(const artgen::ImageFiles& files, const std::string& name) {
    cairo_surface_t* surface = files.loadPicture(name);
    if (surface == nullptr) {
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    RgbaImage image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height_; ++y) {
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width_; ++x) {
            const std::uint32_t value = row[x];
            // Other formats count as opaque, because their top byte need not hold alpha.
            const double alpha = format == CAIRO_FORMAT_ARGB32 ? ((value >> 24) & 0xFF) / 255.0 : 1.0;
            Pixel& pixel = image.pixels_[static_cast<std::size_t>(y) * image.width_ + x];
            pixel.alpha = alpha;
            // Fully transparent pixels keep their default colour, which avoids dividing by zero. A
            // stored red of 64 at alpha 128 comes back as 0.5.
            if (alpha > 0) {
                pixel.colour = {((value >> 16) & 0xFF) / 255.0 / alpha, ((value >> 8) & 0xFF) / 255.0 / alpha,
                                (value & 0xFF) / 255.0 / alpha};
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace artcheck
