// Drag feedback art. The body is a piece cell's (the cell less its 2.5/70 margin, corners of 12/70):
// the shadow and the flash match the block they belong to, the glow the slot it lights.
#include "tools/artgen/FeedbackArt.h"

#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"

namespace artgen::feedbackart {

using namespace shapes;

namespace {

constexpr double kMargin = 2.5 / 70 * kCellSize;
constexpr double kRadius = 12.0 / 70 * kCellSize;
constexpr double kBody = kCellSize - 2 * kMargin;

// The body's path, centred on a canvas of side `size` and grown by `grow` on every side.
void bodyPath(cairo_t* cr, double size, double grow) {
    const double side = kBody + 2 * grow;
    const double origin = (size - side) / 2;
    roundedRect(cr, origin, origin, side, side, kRadius + grow);
}

}  // namespace

void pieceShadow(cairo_t* cr, double size) {
    // Blurred by a seventh of the cell: soft enough to read as lifted, tight enough that the shadows
    // of neighbouring cells merge into the piece's outline.
    SoftShadow::paint(
        cr, [size](cairo_t* ctx) { bodyPath(ctx, size, 0); }, 0.14 * kCellSize, 0, 0, palette::kBlack);
}

void dropGlow(cairo_t* cr, double size) {
    // The halo spills a little past the slot, in the labels' gold lightened; a crisp pale line on the
    // slot's edge says exactly which slot.
    SoftShadow::paint(
        cr, [size](cairo_t* ctx) { bodyPath(ctx, size, 0.5); }, 0.12 * kCellSize, 0, 0,
        palette::kPaleGold.withAlpha(0.85));
    // The halo's middle is taken out again, so the ghost of the piece inside keeps its own colour.
    cairo_save(cr);
    bodyPath(cr, size, -0.08 * kCellSize);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    fillSolid(cr, palette::kBlack);
    cairo_restore(cr);
    bodyPath(cr, size, -0.6);
    stroke(cr, palette::kCream.withAlpha(0.95), 0.035 * kCellSize);
}

void settleFlash(cairo_t* cr, double size) {
    bodyPath(cr, size, 0);
    fillRadial(cr, size / 2, size * 0.44, 0, kBody * 0.72,
               {{0, palette::kWhite.withAlpha(0.95)}, {0.6, palette::kCream.withAlpha(0.7)},
                {1, palette::kPaleGold.withAlpha(0.35)}});
}

}  // namespace artgen::feedbackart
