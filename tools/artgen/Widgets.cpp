// Buttons, badges and blocks.
#include "tools/artgen/Widgets.h"

#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"

namespace artgen::widgets {

using namespace shapes;

namespace {
// Paints buttons, badges, blocks, ribbons and stars by stacking layers from the back to the front:
// a soft shadow where there is one, then gradient bodies, gloss and edge lines. Later layers cover
// earlier ones, so the order of calls is part of the look. SoftShadow::paint clears the context's
// path, so an outline must be built after the shadow is painted. labelButton only works out a size
// and place for glossyButton, and shares the lip fraction with it.
constexpr double kLip = 0.08;
}

void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& base) {
    // The face is shorter than the button by the lip: h = 100 gives a face of 92 with 8 of the lip
    // showing below it.
    const double faceH = h * (1 - kLip);
    SoftShadow::paint(
        cr, [&](cairo_t* c) { roundedRect(c, x + 2, y + 0.15 * h, w - 4, 0.85 * h, radius); }, 0.16 * h, 0,
        0.05 * h, palette::kBlack.withAlpha(0.38));

    // The lip is a dark copy of the face moved down by kLip * h. The face then covers all but its
    // lower edge.
    roundedRect(cr, x, y + kLip * h, w, faceH, radius);
    fillLinear(cr, 0, y + kLip * h, 0, y + h, {{0, base.darker(0.3)}, {1, base.darker(0.5)}});

    roundedRect(cr, x, y, w, faceH, radius);
    // The path is kept, because the clip below uses it to hold the gloss inside the face.
    fillLinear(cr, 0, y, 0, y + faceH,
               {{0, base.lighter(0.28)}, {0.5, base}, {1, base.darker(0.12)}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    roundedRect(cr, x + 0.035 * w, y + 0.07 * h, w - 0.07 * w, 0.4 * faceH, radius * 0.8);
    fillLinear(cr, 0, y + 0.07 * h, 0, y + 0.07 * h + 0.4 * faceH,
               {{0, palette::kWhite.withAlpha(0.38)}, {1, palette::kWhite.withAlpha(0.04)}});
    cairo_restore(cr);

    // Set in by half the 1.5 line width, so the line's outer side lies on the face's edge.
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, faceH - 1.5, radius - 0.75);
    stroke(cr, base.lighter(0.5).withAlpha(0.55), 1.5);
}

void labelButton(cairo_t* cr, double width, double height, const Colour& base) {
    // Leaves the soft shadow below the button room to fade out inside the image.
    const double buttonH = 0.72 * height;
    // Centres the face, not the face plus lip, on the image. At height 100 the button is 72 high
    // and its face 66.24, so top is 16.88 and the lip ends at 88.88, which leaves 11.12 for the
    // shadow.
    const double top = height / 2 - buttonH * (1 - kLip) / 2;
    const double side = 0.1 * height;
    glossyButton(cr, side, top, width - 2 * side, buttonH, 0.3 * buttonH, base);
}

void rimmedBadge(cairo_t* cr, double cx, double cy, double radius, const Colour& body) {
    SoftShadow::paint(
        cr, [&](cairo_t* c) { circle(c, cx, cy, radius); }, 0.28 * radius, 0, 0.1 * radius,
        palette::kBlack.withAlpha(0.5));
    circle(cr, cx, cy, radius);
    fillLinear(cr, cx, cy - radius, cx, cy + radius,
               {{0, palette::kPaleGold}, {0.45, palette::kGold}, {1, palette::kDeepGold}});
    // The body covers 86 % of the radius, so the gold disc beneath shows as a ring.
    const double inner = radius * 0.86;
    circle(cr, cx, cy, inner);
    // The light sits up and to the left, 0.5 * inner from the centre, so the far edge is 1.5 *
    // inner away and the darkest stop falls right on it.
    fillRadial(cr, cx - 0.3 * inner, cy - 0.4 * inner, 0, 1.5 * inner,
               {{0, body.lighter(0.28)}, {0.55, body}, {1, body.darker(0.3)}});
    circle(cr, cx, cy, inner);
    stroke(cr, body.darker(0.45).withAlpha(0.6), radius * 0.04);
    // Spans 0.82 to 0.02 * inner above the centre, the same range as its gradient; move both
    // together.
    ellipse(cr, cx, cy - 0.42 * inner, 0.66 * inner, 0.4 * inner);
    fillLinear(cr, 0, cy - 0.82 * inner, 0, cy - 0.02 * inner,
               {{0, palette::kWhite.withAlpha(0.32)}, {1, palette::kWhite.withAlpha(0.0)}});
}

void bevelBlock(cairo_t* cr, double x, double y, double size, double radius, const Colour& base) {
    roundedRect(cr, x, y, size, size, radius);
    fillLinear(cr, 0, y, 0, y + size, {{0, base.lighter(0.2)}, {0.5, base}, {1, base.darker(0.16)}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    const double inset = size * 0.07;
    // The line is as wide as inset and its path lies half of that inside, so it covers the band
    // from the block's edge inwards. Size 100 gives a line of 7 on a path 3.5 in.
    roundedRect(cr, x + inset / 2, y + inset / 2, size - inset, size - inset, radius - inset / 2);
    // Built by hand because the gradient is stroked, while fillLinear can only fill. White is gone
    // by 45 % and black starts at 60 %, so the top edge looks lit, the bottom shaded and the
    // middle of the sides plain.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, y, 0, y + size);
    palette::kWhite.withAlpha(0.55).addStop(bevel, 0);
    palette::kWhite.withAlpha(0.0).addStop(bevel, 0.45);
    palette::kBlack.withAlpha(0.0).addStop(bevel, 0.6);
    palette::kBlack.withAlpha(0.28).addStop(bevel, 1);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, inset);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    ellipse(cr, x + size * 0.5, y + size * 0.22, size * 0.42, size * 0.2);
    fillLinear(cr, 0, y, 0, y + size * 0.42,
               {{0, palette::kWhite.withAlpha(0.22)}, {1, palette::kWhite.withAlpha(0.0)}});
    cairo_restore(cr);
    // Drawn after the clip is lifted, as the line reaches a little past the block: at size 100 it
    // is 2.2 wide and 0.5 in, so 0.6 lies outside.
    roundedRect(cr, x + 0.5, y + 0.5, size - 1, size - 1, radius - 0.5);
    stroke(cr, base.darker(0.45).withAlpha(0.8), size * 0.022);
}

void ribbon(cairo_t* cr, double x, double top, double w, double h, double tuck, double reach, double rim) {
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? x + tuck : x + w - tuck;
        // The tail starts tuck inside the band and ends reach beyond it. With x = 100, w = 400,
        // tuck = 20 and reach = 50, the left tail runs from 120 to 50 and the right one from 480
        // to 550.
        const double outer = edge + side * (tuck + reach);
        cairo_move_to(cr, edge, top + 0.18 * h);
        cairo_line_to(cr, outer, top + 0.18 * h);
        // Pulls the middle of the tail's end inwards by tuck, which cuts the V-shaped notch.
        cairo_line_to(cr, outer - side * tuck, top + 0.68 * h);
        cairo_line_to(cr, outer, top + 1.18 * h);
        cairo_line_to(cr, edge, top + 1.18 * h);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillLinear(cr, 0, top, 0, top + 1.18 * h,
                   {{0, palette::kDeepRed.lighter(0.1)}, {1, palette::kDeepRed.darker(0.25)}}, true);
        stroke(cr, palette::kGold.withAlpha(0.8), rim * 5 / 7);
        // The fold where the tail tucks behind the band.
        cairo_move_to(cr, edge, top + h);
        // edge + side * tuck is the band's own side, so the dark triangle runs from under the band
        // out to its corner.
        cairo_line_to(cr, edge + side * tuck, top + 1.18 * h);
        cairo_line_to(cr, edge, top + 1.18 * h);
        cairo_close_path(cr);
        fillSolid(cr, palette::kNight.withAlpha(0.6));
    }
    // Painted after both tails so that the band's shadow falls on them and the band hides their
    // inner ends.
    SoftShadow::paint(
        cr, [&](cairo_t* c) { roundedRect(c, x, top, w, h, 0.16 * h); }, 0.12 * h, 0, 0.08 * h,
        palette::kBlack.withAlpha(0.5));
    roundedRect(cr, x, top, w, h, 0.16 * h);
    fillLinear(cr, 0, top, 0, top + h,
               {{0, palette::kBrandRed.lighter(0.15)}, {0.55, palette::kBrandRed}, {1, palette::kDeepRed}}, true);
    stroke(cr, palette::kGold, rim);
}

void goldStar(cairo_t* cr, double cx, double cy, double outer, double rotationDegrees) {
    const double inner = outer * 0.48;
    star(cr, cx, cy, outer, inner, 5, rotationDegrees);
    // The gradient stays vertical whatever the rotation, so the light comes from above on tilted
    // stars too.
    fillLinear(cr, cx, cy - outer, cx, cy + outer,
               {{0, palette::kPaleGold}, {0.45, Colour::rgb(255, 206, 72)}, {1, Colour::rgb(232, 150, 20)}},
               true);
    // Round joins keep the outline from growing spikes at the sharp tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, Colour::rgb(170, 96, 10), outer * 0.09);
    // A small highlight star, moved up and to the left whatever the rotation. For outer = 100 its
    // radii are 42 and 19.2 and its centre is 8 left and 12 up.
    star(cr, cx - outer * 0.08, cy - outer * 0.12, outer * 0.42, inner * 0.4, 5, rotationDegrees);
    fillSolid(cr, palette::kWhite.withAlpha(0.35));
}

}  // namespace artgen::widgets
