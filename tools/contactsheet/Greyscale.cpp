// Luminance with Rec. 709 weights on the stored (premultiplied) values: alpha scales all three
// channels alike, so the weights apply unchanged.
#include "tools/contactsheet/Greyscale.h"

#include <cstddef>
#include <cstdint>

namespace contactsheet {

void toGreyscale(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const double r = (pixel >> 16) & 0xFF;
            const double g = (pixel >> 8) & 0xFF;
            const double b = pixel & 0xFF;
            const auto grey = static_cast<std::uint32_t>(0.2126 * r + 0.7152 * g + 0.0722 * b + 0.5);
            row[x] = (pixel & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace contactsheet
