// The mock-up canvas: images are read once and kept until the canvas goes.
#include "tools/contactsheet/MockCanvas.h"

#include "engine/base/Log.h"
#include "tools/artgen/ImageCatalog.h"

#include <numbers>
#include <utility>

namespace contactsheet {

// files_ is built from root_, so root_ must stay declared before files_ in the class. The context
// is borrowed: the caller keeps it alive while the canvas draws and destroys it afterwards.
MockCanvas::MockCanvas(cairo_t* cr, std::string assetRoot)
    : cr_(cr), root_(std::move(assetRoot)), files_(root_, false) {}

MockCanvas::~MockCanvas() {
    // The cache owns the loaded surfaces; a name that could not be read is kept with a null entry.
    for (auto& [name, surface] : cache_) {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }
}

std::array<double, 2> MockCanvas::image(const std::string& name, double x, double y, double sx, double sy,
                                        double alpha, double degrees, double ax, double ay) {
    cairo_surface_t* surface = load(name);
    if (surface == nullptr) {
        return {0, 0};
    }
    const double w = cairo_image_surface_get_width(surface);
    const double h = cairo_image_surface_get_height(surface);
    cairo_save(cr_);
    // Cairo applies these steps to the image from the last to the first: shift the anchor to the
    // origin, scale, rotate, then move to the target. Because the anchor is at the origin by then,
    // scaling and turning leave it in place. The flip to y down also makes positive degrees turn
    // clockwise.
    cairo_translate(cr_, x, kHeight - y);
    cairo_rotate(cr_, degrees * std::numbers::pi / 180);
    cairo_scale(cr_, sx, sy);
    // ay counts from the bottom but image rows from the top, hence 1 - ay. A 100 x 40 image with
    // anchor (0.5, 0.25) is shifted by (-50, -30).
    cairo_translate(cr_, -ax * w, -(1 - ay) * h);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    return {w, h};
}

std::array<double, 2> MockCanvas::size(const std::string& name) {
    cairo_surface_t* surface = load(name);
    if (surface == nullptr) {
        return {0, 0};
    }
    return {static_cast<double>(cairo_image_surface_get_width(surface)),
            static_cast<double>(cairo_image_surface_get_height(surface))};
}

void MockCanvas::text(const std::string& value, const char* family, double size, const artgen::Colour& colour,
                      double x, double y, double ax, bool bold) {
    cairo_select_font_face(cr_, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, value.c_str(), &extents);
    colour.set(cr_);
    // Centres the ink, not the baseline, on y. For y = 512, height 20 and y_bearing -18 the
    // baseline is 512 - 10 + 18 = 520, so the ink runs from 502 to 522.
    cairo_move_to(cr_, x - ax * extents.width - extents.x_bearing,
                  kHeight - y - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr_, value.c_str());
}

// Paints the whole clip region, so the caller's clip sets the limits; a translucent colour dims
// what is already drawn.
void MockCanvas::fill(const artgen::Colour& colour) {
    colour.set(cr_);
    cairo_paint(cr_);
}

void MockCanvas::rect(double x, double y, double w, double h, const artgen::Colour& colour) {
    colour.set(cr_);
    // (x, y) is the bottom left corner, while cairo wants the top left: y = 100 with h = 50 gives
    // 874.
    cairo_rectangle(cr_, x, kHeight - y - h, w, h);
    cairo_fill(cr_);
}

// Returns a surface the cache keeps owning, so callers must not destroy it. Failures are cached as
// null, which logs and counts a missing name once however often image() or size() asks for it.
cairo_surface_t* MockCanvas::load(const std::string& name) {
    const auto found = cache_.find(name);
    if (found != cache_.end()) {
        return found->second;
    }
    cairo_surface_t* surface = files_.loadPicture(name);
    if (surface == nullptr) {
        engine::Log::format("mockup: cannot read %s", artgen::imagePath(root_, false, name).c_str());
        ++missing_;
    }
    cache_[name] = surface;
    return surface;
}

}  // namespace contactsheet
