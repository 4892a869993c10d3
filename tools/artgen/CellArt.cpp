// Board art. A cell leaves a 2.5-point margin all round, so neighbouring cells of a piece read as
// separate blocks; the tile uses the same margin so a placed cell covers its slot exactly.
#include "tools/artgen/CellArt.h"

#include "tools/artgen/IconArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"
#include "tools/artgen/Widgets.h"

namespace artgen::cellart {

using namespace shapes;
using palette::Mark;

namespace {

constexpr double kMargin = 2.5 / 70;
constexpr double kRadius = 12.0 / 70;
// The pale rim inside a piece's outline.
constexpr double kRim = 0.12;

// Adds the mark's path (or paints it, for the marks that need cut-outs) centred at (cx, cy) with
// outer radius r.
void markPath(cairo_t* cr, Mark mark, double cx, double cy, double r) {
    switch (mark) {
    case Mark::Diamond:
        polygon(cr, cx, cy, r, 4);
        break;
    case Mark::Dot:
        circle(cr, cx, cy, 0.68 * r);
        break;
    case Mark::TriangleUp:
        polygon(cr, cx, cy + 0.16 * r, 1.05 * r, 3);
        break;
    case Mark::Square:
        roundedRect(cr, cx - 0.68 * r, cy - 0.68 * r, 1.36 * r, 1.36 * r, 0.22 * r);
        break;
    case Mark::Plus:
        roundedRect(cr, cx - 0.27 * r, cy - 0.92 * r, 0.54 * r, 1.84 * r, 0.2 * r);
        roundedRect(cr, cx - 0.92 * r, cy - 0.27 * r, 1.84 * r, 0.54 * r, 0.2 * r);
        break;
    case Mark::Heart:
        heart(cr, cx, cy + 0.05 * r, 1.8 * r);
        break;
    case Mark::Bars:
        roundedRect(cr, cx - 0.85 * r, cy - 0.62 * r, 1.7 * r, 0.46 * r, 0.2 * r);
        roundedRect(cr, cx - 0.85 * r, cy + 0.16 * r, 1.7 * r, 0.46 * r, 0.2 * r);
        break;
    case Mark::Ring:
        circle(cr, cx, cy, 0.8 * r);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, 0.42 * r, 0, -2 * kPi);
        cairo_close_path(cr);
        break;
    case Mark::Star:
        star(cr, cx, cy + 0.06 * r, 1.05 * r, 0.46 * r, 5);
        break;
    case Mark::Cross:
        for (double angle : {45.0, -45.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, radians(angle));
            roundedRect(cr, -0.27 * r, -0.98 * r, 0.54 * r, 1.96 * r, 0.2 * r);
            cairo_restore(cr);
        }
        break;
    case Mark::ThreeDots:
        for (int i = -1; i <= 1; ++i) {
            circle(cr, cx + 0.62 * r * i, cy - 0.62 * r * i, 0.3 * r);
        }
        break;
    case Mark::Hexagon:
        polygon(cr, cx, cy, 0.9 * r, 6, 30);
        break;
    case Mark::Frame:
        roundedRect(cr, cx - 0.8 * r, cy - 0.8 * r, 1.6 * r, 1.6 * r, 0.25 * r);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx + 0.4 * r, cy - 0.4 * r, -0.8 * r, 0.8 * r);
        cairo_close_path(cr);
        break;
    case Mark::Crescent:
        break;
    }
}

void paintMark(cairo_t* cr, Mark mark, double cx, double cy, double r, const Colour& colour) {
    if (mark == Mark::Crescent) {
        cairo_push_group(cr);
        circle(cr, cx, cy, 0.9 * r);
        fillSolid(cr, colour.withAlpha(1));
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        circle(cr, cx + 0.42 * r, cy - 0.3 * r, 0.72 * r);
        fillSolid(cr, palette::kBlack);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, colour.a);
        return;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    markPath(cr, mark, cx, cy, r);
    fillSolid(cr, colour);
}

}  // namespace

void pieceCell(cairo_t* cr, double size, int code) {
    const palette::PieceColour piece = palette::pieceColour(code);
    const Colour& base = piece.base;
    const double margin = kMargin * size;
    const double outer = size - 2 * margin;
    const double radius = kRadius * size;

    // The lit rim: a pale band of the piece's own hue all round. On the board it frames the block;
    // as a hint overlay at half opacity it is what lights the hinted cell up against the dark slot.
    roundedRect(cr, margin, margin, outer, outer, radius);
    fillLinear(cr, 0, margin, 0, margin + outer, {{0, base.lighter(0.74)}, {1, base.lighter(0.6)}});

    // The body, a touch lighter at the top, with a soft gloss over its upper half.
    const double rim = kRim * size;
    const double inner = outer - 2 * rim;
    const double innerRadius = radius - rim * 0.6;
    roundedRect(cr, margin + rim, margin + rim, inner, inner, innerRadius);
    fillLinear(cr, 0, margin + rim, 0, margin + rim + inner, {{0, base.lighter(0.1)}, {1, base.darker(0.04)}}, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    stroke(cr, base.darker(0.3).withAlpha(0.55), 0.02 * size);
    ellipse(cr, size / 2, margin + rim + inner * 0.2, inner * 0.44, inner * 0.2);
    fillLinear(cr, 0, margin + rim, 0, margin + rim + inner * 0.4,
               {{0, palette::kWhite.withAlpha(0.24)}, {1, palette::kWhite.withAlpha(0.0)}});
    cairo_restore(cr);

    roundedRect(cr, margin + 0.5, margin + 0.5, outer - 1, outer - 1, radius - 0.5);
    stroke(cr, base.darker(0.55).withAlpha(0.85), size * 0.022);

    // Light colours get a dark mark, dark ones a light mark, each with a one-point emboss so the
    // mark reads as pressed into the block.
    const bool light = base.luminance() > 0.5;
    const Colour mark = light ? base.darker(0.58).withAlpha(0.85) : base.lighter(0.8).withAlpha(0.95);
    const Colour emboss = light ? palette::kWhite.withAlpha(0.45) : palette::kBlack.withAlpha(0.3);
    const double c = size / 2;
    const double r = 0.17 * size;
    paintMark(cr, piece.mark, c, c + size * 0.018, r, emboss);
    paintMark(cr, piece.mark, c, c, r, mark);
}

void tile(cairo_t* cr, double size) {
    // A deep slot, nearly opaque, so the board reads the same over every part of the background
    // and every piece colour, and every hint overlay, stands out on it.
    const double margin = kMargin * size;
    const double s = size - 2 * margin;
    roundedRect(cr, margin, margin, s, s, kRadius * size);
    fillLinear(cr, 0, margin, 0, margin + s,
               {{0, palette::kNight.darker(0.45).withAlpha(0.94)}, {1, palette::kNight.withAlpha(0.9)}}, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Inner shadow along the top edge: the slot is sunk into the board.
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, margin, 0, margin + s);
    palette::kBlack.withAlpha(0.5).addStop(inner, 0);
    palette::kBlack.withAlpha(0.0).addStop(inner, 0.3);
    palette::kWhite.withAlpha(0.0).addStop(inner, 0.75);
    palette::kWhite.withAlpha(0.08).addStop(inner, 1);
    cairo_set_source(cr, inner);
    cairo_set_line_width(cr, 0.12 * size);
    cairo_stroke(cr);
    cairo_pattern_destroy(inner);
    cairo_restore(cr);
    roundedRect(cr, margin + 0.5, margin + 0.5, s - 1, s - 1, kRadius * size - 0.5);
    stroke(cr, palette::kGold.withAlpha(0.26), 0.018 * size);
    circle(cr, size / 2, size / 2, 0.035 * size);
    fillSolid(cr, palette::kGold.withAlpha(0.14));
}

void emptyCell(cairo_t* cr, double size) {
    const double margin = kMargin * size;
    const double s = size - 2 * margin;
    const Colour stone = Colour::rgb(150, 138, 140);
    widgets::bevelBlock(cr, margin, margin, s, kRadius * size, stone);
    cairo_save(cr);
    roundedRect(cr, margin + 0.12 * size, margin + 0.12 * size, s - 0.24 * size, s - 0.24 * size, 0.08 * size);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -4; i <= 4; ++i) {
        const double offset = i * 0.13 * size;
        cairo_move_to(cr, offset, size);
        cairo_line_to(cr, offset + size, 0);
    }
    stroke(cr, stone.darker(0.45).withAlpha(0.45), 0.04 * size);
    cairo_restore(cr);
    for (double fx : {0.2, 0.8}) {
        for (double fy : {0.2, 0.8}) {
            circle(cr, fx * size, fy * size, 0.04 * size);
            fillLinear(cr, 0, (fy - 0.04) * size, 0, (fy + 0.04) * size,
                       {{0, stone.lighter(0.6)}, {1, stone.darker(0.4)}});
        }
    }
}

void hintButton(cairo_t* cr, double width, double height) {
    // The game shows 0.6 of this image as the touch area, centred across and with the image's
    // centre at 0.27 of the area's height: the disc fills that area. A ribbon crosses the disc's
    // lower part with its middle at 0.2 of the area's height, where the game prints the word in
    // the player's language; it stays clear of the tutorial's arrow, which points up at the area's
    // lower edge.
    const double cx = width / 2;
    const double cy = height * 0.36;
    const double r = width * 0.28;
    widgets::rimmedBadge(cr, cx, cy, r, palette::kOrange);
    // The bulb sits a little right of the middle, out from under the count badge (upper left).
    iconart::lightBulb(cr, cx + r * 0.1, cy - r * 0.08, r * 1.05, palette::kPaleGold);

    const double ribbonY = height * (0.5 + 0.6 * (0.27 - 0.2));
    const double ribbonH = height * 0.15;
    // As wide as the touch area, tails included within 0.34 of the width either side of the middle:
    // at the screen's right edge the button's centre lies 0.36 of the width in.
    const double ribbonW = width * 0.6;
    widgets::ribbon(cr, cx - ribbonW / 2, ribbonY - ribbonH / 2, ribbonW, ribbonH, 0.03 * width, 0.04 * width,
                    0.016 * height);
}

void hintCountBadge(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = size * 0.44;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { circle(ctx, c, c, r); }, size * 0.08, 0, size * 0.03, palette::kBlack.withAlpha(0.5));
    circle(cr, c, c, r);
    fillSolid(cr, palette::kWhite);
    circle(cr, c, c, r * 0.84);
    fillLinear(cr, 0, c - r, 0, c + r, {{0, palette::kBrandRed.lighter(0.2)}, {1, palette::kDeepRed}});
}

}  // namespace artgen::cellart
