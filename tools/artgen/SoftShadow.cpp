// Shadow = the shape's coverage in an alpha mask, box-blurred three times (close to a Gaussian).
#include "tools/artgen/SoftShadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

// One running-sum box blur along rows (step 1) or columns (step = stride) of an A8 image.
void boxBlur(std::vector<std::uint8_t>& data, int count, int length, int lineStep, int step, int radius) {
    // The blur writes back in place, so it needs a copy of the line: pixels leaving the window
    // have already been overwritten in the image.
    std::vector<int> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < count; ++l) {
        std::uint8_t* base = data.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
        }
        // Sums the window around pixel 0. Positions outside the line add nothing, so they count as
        // transparent.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) {
                sum += line[static_cast<std::size_t>(i)];
            }
        }
        for (int i = 0; i < length; ++i) {
            // Divides by the full window even at the ends, and half a window is added to round to
            // nearest. With radius 2, one full pixel gives (255 + 2) / 5 = 51. The sum is at most
            // 255 * window, so the result fits a byte.
            base[static_cast<std::ptrdiff_t>(i) * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) {
                sum -= line[static_cast<std::size_t>(leaving)];
            }
            if (entering < length) {
                sum += line[static_cast<std::size_t>(entering)];
            }
        }
    }
}

}  // namespace

// Measures the shape in device pixels, draws it into a mask, blurs that and paints the colour
// through it. The path builder runs twice, on cr and on the mask's context, so it must add the
// same outline both times and leave painting to this method. Any path already on cr is lost.
void SoftShadow::paint(cairo_t* cr, const PathBuilder& path, double blur, double dx, double dy,
                       const Colour& colour) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The square root of the determinant is the mean scale, whatever the rotation. At scale 2, a
    // blur of 10 gives a radius of 10 pixels.
    const double deviceScale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
    const int radius = std::max(1, static_cast<int>(std::lround(blur * deviceScale / 2)));

    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // cairo keeps the path in device space, so with the identity matrix the extents come back in
    // device pixels.
    cairo_identity_matrix(cr);
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // cairo_save does not cover the path, so it has to be cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
    if (x2 <= x1 || y2 <= y1) {
        return;
    }

    // Three passes each spread the shape by radius, so it can grow by 3 * radius per side; 2
    // pixels are spare. Less padding would cut the shadow off at the mask's edge.
    const int pad = 3 * radius + 2;
    const int left = static_cast<int>(std::floor(x1)) - pad;
    const int top = static_cast<int>(std::floor(y1)) - pad;
    const int width = static_cast<int>(std::ceil(x2)) + pad - left;
    const int height = static_cast<int>(std::ceil(y2)) + pad - top;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* mc = cairo_create(mask);
    // The shift is set before the caller's matrix, so it acts in device pixels and puts device
    // point (left, top) on mask pixel (0, 0).
    cairo_translate(mc, -left, -top);
    cairo_transform(mc, &matrix);
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);

    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* pixels = cairo_image_surface_get_data(mask);
    std::vector<std::uint8_t> data(pixels, pixels + static_cast<std::ptrdiff_t>(stride) * height);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first, with neighbours 1 byte apart, then columns, with neighbours a stride apart.
        // The copy includes the padding at the row ends, but the blur skips it.
        boxBlur(data, height, width, stride, 1, radius);
        boxBlur(data, width, height, 1, stride, radius);
    }
    std::copy(data.begin(), data.end(), pixels);
    cairo_surface_mark_dirty(mask);

    double ddx = dx;
    double ddy = dy;
    // The mask is placed in device pixels, so the offset is converted too. It is converted as a
    // distance, which scales and rotates but ignores translation.
    cairo_user_to_device_distance(cr, &ddx, &ddy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    colour.set(cr);
    cairo_mask_surface(cr, mask, left + ddx, top + ddy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace artgen
