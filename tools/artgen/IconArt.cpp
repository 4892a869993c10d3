// Glyphs and side-menu icons. Glyph geometry is given in fractions of the glyph's size so that the
// same glyph serves a 34-point badge and a 170-point picture.
#include "tools/artgen/IconArt.h"

#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/Widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen::iconart {

using namespace shapes;

// The parts are painted back to front: glow, glass, filament, screw base, then the glint. The
// glass centre sits 0.12 of the size above cy to leave room for the base, so the bulb runs from cy
// - 0.42 s to cy + 0.485 s. The glow has a radius of 0.48 s about the glass centre and so reaches
// cy - 0.6 s, a tenth of the size above the nominal box; leave that room when placing the bulb
// near an edge.
void lightBulb(cairo_t* cr, double cx, double cy, double size, const Colour& glassColour) {
    const double s = size;
    const double glassR = 0.3 * s;
    const double glassY = cy - 0.12 * s;
    circle(cr, cx, glassY, glassR * 1.6);
    fillRadial(cr, cx, glassY, glassR * 0.6, glassR * 1.6,
               {{0, glassColour.withAlpha(0.45)}, {1, glassColour.withAlpha(0.0)}});

    // Glass: a circle running into a neck that narrows to the screw base.
    cairo_new_sub_path(cr);
    // With y pointing down, 90 degrees is the bottom. Cairo raises the end angle by full turns
    // until it passes the start, so the arc runs from 140 over the top to 400 degrees and leaves
    // the lowest 100 degrees open for the neck.
    cairo_arc(cr, cx, glassY, glassR, radians(140), radians(40));
    cairo_curve_to(cr, cx + 0.17 * s, glassY + 0.3 * s, cx + 0.13 * s, cy + 0.2 * s, cx + 0.12 * s, cy + 0.24 * s);
    cairo_line_to(cr, cx - 0.12 * s, cy + 0.24 * s);
    // The left side of the neck must end exactly where the arc began, so its end point is worked
    // out from the same 140 degrees; change both together or the outline gets a kink.
    cairo_curve_to(cr, cx - 0.13 * s, cy + 0.2 * s, cx - 0.17 * s, glassY + 0.3 * s,
                   cx + glassR * std::cos(radians(140)), glassY + glassR * std::sin(radians(140)));
    cairo_close_path(cr);
    fillRadial(cr, cx - 0.08 * s, glassY - 0.1 * s, 0, 0.5 * s,
               {{0, palette::kWhite}, {0.5, glassColour}, {1, glassColour.darker(0.15)}}, true);
    stroke(cr, glassColour.darker(0.45), 0.025 * s);

    // Filament.
    cairo_move_to(cr, cx - 0.07 * s, cy + 0.2 * s);
    cairo_line_to(cr, cx - 0.06 * s, glassY + 0.04 * s);
    cairo_curve_to(cr, cx - 0.03 * s, glassY - 0.06 * s, cx + 0.03 * s, glassY - 0.06 * s, cx + 0.06 * s,
                   glassY + 0.04 * s);
    cairo_line_to(cr, cx + 0.07 * s, cy + 0.2 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, palette::kOrange.darker(0.1), 0.022 * s);

    // Screw base: three rings and a rounded tip.
    const Colour metal = Colour::rgb(150, 156, 168);
    // For a size of 100 the rings start at cy + 25, 31.5 and 38, each 6 tall with a gap of 0.5,
    // and their half widths shrink from 12.5 to 11.3 to 10.1. The last one ends at cy + 44, and
    // the tip painted afterwards overlaps it from cy + 41.5.
    for (int i = 0; i < 3; ++i) {
        const double y = cy + 0.25 * s + i * 0.065 * s;
        const double half = 0.125 * s - i * 0.012 * s;
        roundedRect(cr, cx - half, y, 2 * half, 0.06 * s, 0.03 * s);
        fillLinear(cr, cx - half, 0, cx + half, 0,
                   {{0, metal.darker(0.2)}, {0.35, metal.lighter(0.6)}, {1, metal.darker(0.35)}});
    }
    ellipse(cr, cx, cy + 0.45 * s, 0.05 * s, 0.035 * s);
    fillSolid(cr, metal.darker(0.45));
    ellipse(cr, cx - 0.12 * s, glassY - 0.1 * s, 0.06 * s, 0.1 * s);
    fillSolid(cr, palette::kWhite.withAlpha(0.75));
}

// The line width is in user units and does not follow size, so a caller that scales the tick must
// scale the width as well. The centre line is 0.9 of the size wide and 0.62 tall; the round ends
// add half the line width beyond that.
void tick(cairo_t* cr, double cx, double cy, double size, const Colour& colour, double lineWidth) {
    cairo_move_to(cr, cx - 0.45 * size, cy + 0.02 * size);
    cairo_line_to(cr, cx - 0.12 * size, cy + 0.32 * size);
    cairo_line_to(cr, cx + 0.45 * size, cy - 0.3 * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, colour, lineWidth);
}

// Both diagonals go into one path and one stroke, so a translucent colour does not darken where
// they cross.
void cross(cairo_t* cr, double cx, double cy, double size, const Colour& colour, double lineWidth) {
    const double h = size / 2;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_move_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, colour, lineWidth);
}

void envelope(cairo_t* cr, double x, double y, double w, double h, const Colour& paper, const Colour& fold) {
    const double r = 0.1 * h;
    roundedRect(cr, x, y, w, h, r);
    fillLinear(cr, 0, y, 0, y + h, {{0, paper}, {1, paper.darker(0.08)}});
    cairo_move_to(cr, x + 0.06 * w, y + 0.12 * h);
    cairo_line_to(cr, x + w / 2, y + 0.58 * h);
    cairo_line_to(cr, x + 0.94 * w, y + 0.12 * h);
    // The lower folds stop at half the height, less than 0.05 h below the flap's line. With
    // strokes 0.07 h wide the two run together, and the folds seem to go under the flap.
    cairo_move_to(cr, x + 0.06 * w, y + 0.9 * h);
    cairo_line_to(cr, x + 0.38 * w, y + 0.5 * h);
    cairo_move_to(cr, x + 0.94 * w, y + 0.9 * h);
    cairo_line_to(cr, x + 0.62 * w, y + 0.5 * h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, fold, 0.07 * h);
}

// The shackle is drawn first and the body over it: when closed, the legs reach 0.06 s below the
// body's top edge and are hidden there.
void padlock(cairo_t* cr, double cx, double cy, double size, double shackleLift) {
    const double s = size;
    const double bodyTop = cy - 0.05 * s;
    const double bodyW = 0.74 * s;
    const double bodyH = 0.52 * s;
    // The shackle rises and then swings open about its left leg.
    const double lift = std::min(shackleLift, 0.6) / 0.6 * 0.16 * s;
    // The opening has two phases. At 0.3 the shackle is up 0.08 s and still upright; at 0.6 it is
    // at its full 0.16 s; at 0.8 it has also turned 20 degrees, and at 1 it has turned 40. The
    // rise is capped but the turn is not, so values above 1 keep turning it.
    const double swing = shackleLift > 0.6 ? (shackleLift - 0.6) / 0.4 * 40.0 : 0.0;
    const double legX = cx - 0.22 * s;
    cairo_save(cr);
    cairo_translate(cr, legX, bodyTop - lift);
    // A negative angle turns anticlockwise on screen, which lifts the right leg while the left one
    // stays the pivot.
    cairo_rotate(cr, radians(-swing));
    cairo_move_to(cr, 0, 0.06 * s);
    cairo_line_to(cr, 0, -0.18 * s);
    cairo_arc(cr, 0.22 * s, -0.18 * s, 0.22 * s, radians(180), radians(360));
    cairo_line_to(cr, 0.44 * s, 0.06 * s);
    // Cairo fixes path points in place as they are added, and a restore does not drop the path.
    // The turned shackle is therefore kept for the strokes below, while the body is drawn in
    // unturned coordinates.
    cairo_restore(cr);
    const Colour steel = Colour::rgb(200, 206, 216);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark stroke keeps the path for the narrower light one, which leaves a dark edge of
    // 0.03 s on either side.
    stroke(cr, steel.darker(0.45), 0.15 * s, true);
    stroke(cr, steel, 0.09 * s);

    roundedRect(cr, cx - bodyW / 2, bodyTop, bodyW, bodyH, 0.1 * s);
    fillLinear(cr, 0, bodyTop, 0, bodyTop + bodyH,
               {{0, palette::kPaleGold}, {0.5, palette::kGold}, {1, palette::kDeepGold}}, true);
    stroke(cr, palette::kDeepGold.darker(0.4), 0.04 * s);
    circle(cr, cx, bodyTop + 0.22 * s, 0.07 * s);
    fillSolid(cr, palette::kInk);
    roundedRect(cr, cx - 0.03 * s, bodyTop + 0.24 * s, 0.06 * s, 0.16 * s, 0.03 * s);
    fillSolid(cr, palette::kInk);
}

namespace {

// The shape lies almost wholly left of cx, from -0.5 s to 0.02 s, which leaves the right side free
// for the waves or the cross.
void speaker(cairo_t* cr, double cx, double cy, double s, const Colour& colour) {
    cairo_move_to(cr, cx - 0.5 * s, cy - 0.17 * s);
    cairo_line_to(cr, cx - 0.28 * s, cy - 0.17 * s);
    cairo_line_to(cr, cx + 0.02 * s, cy - 0.42 * s);
    cairo_line_to(cr, cx + 0.02 * s, cy + 0.42 * s);
    cairo_line_to(cr, cx - 0.28 * s, cy + 0.17 * s);
    cairo_line_to(cr, cx - 0.5 * s, cy + 0.17 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillSolid(cr, colour, true);
    // Stroking in the fill's own colour rounds the corners and grows the shape by 0.03 s all
    // round.
    stroke(cr, colour, 0.06 * s);
}

void person(cairo_t* cr, double cx, double cy, double s, const Colour& colour) {
    circle(cr, cx, cy - 0.22 * s, 0.17 * s);
    fillSolid(cr, colour);
    cairo_new_sub_path(cr);
    // The upper half of a circle, closed along its flat base, makes the shoulders. Their top is at
    // cy + 0.04 s and the head ends at cy - 0.05 s, so a gap of 0.09 s keeps the two apart.
    cairo_arc(cr, cx, cy + 0.36 * s, 0.32 * s, radians(180), radians(360));
    cairo_close_path(cr);
    fillSolid(cr, colour);
}

void questionMark(cairo_t* cr, double cx, double cy, double s, const Colour& colour) {
    cairo_new_sub_path(cr);
    // The hook runs clockwise from the left over the top to 400 degrees, which is 40 degrees past
    // the right-hand side, and the curve then brings it back to the middle for the stem.
    cairo_arc(cr, cx, cy - 0.18 * s, 0.22 * s, radians(195), radians(400));
    cairo_curve_to(cr, cx + 0.12 * s, cy - 0.0 * s, cx, cy + 0.02 * s, cx, cy + 0.16 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, colour, 0.13 * s);
    circle(cr, cx, cy + 0.38 * s, 0.08 * s);
    fillSolid(cr, colour);
}

void globe(cairo_t* cr, double cx, double cy, double s, const Colour& colour) {
    const double r = 0.48 * s;
    const double w = 0.07 * s;
    circle(cr, cx, cy, r);
    stroke(cr, colour, w);
    ellipse(cr, cx, cy, 0.45 * r, r);
    stroke(cr, colour, w * 0.85);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    for (double fy : {-0.55, 0.55}) {
        // Half the chord at that height, so the parallels end on the outline. For s = 100, r is
        // 48, the lines lie 26.4 above and below the centre and reach about 40.1 to each side. The
        // factor fy must stay within -1 to 1 for the root to exist.
        const double half = r * std::sqrt(1 - fy * fy);
        cairo_move_to(cr, cx - half, cy + fy * r);
        cairo_line_to(cr, cx + half, cy + fy * r);
    }
    stroke(cr, colour, w * 0.85);
}

void shareNodes(cairo_t* cr, double cx, double cy, double s, const Colour& colour) {
    const double ax = cx + 0.3 * s;
    const double ay = cy - 0.3 * s;
    const double bx = cx - 0.32 * s;
    const double by = cy;
    const double dx = cx + 0.3 * s;
    const double dy = cy + 0.3 * s;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, dx, dy);
    stroke(cr, colour, 0.09 * s);
    // The discs come after the lines so that they cover the line ends.
    for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{dx, dy}}) {
        circle(cr, x, y, 0.15 * s);
        fillSolid(cr, colour);
    }
}

void shield(cairo_t* cr, double cx, double cy, double s, const Colour& colour, const Colour& badge) {
    cairo_move_to(cr, cx, cy - 0.48 * s);
    cairo_curve_to(cr, cx + 0.18 * s, cy - 0.36 * s, cx + 0.32 * s, cy - 0.34 * s, cx + 0.42 * s, cy - 0.34 * s);
    cairo_curve_to(cr, cx + 0.44 * s, cy + 0.08 * s, cx + 0.3 * s, cy + 0.36 * s, cx, cy + 0.5 * s);
    // The left side repeats the right side's control points mirrored about cx, in reverse order; a
    // change to one side needs the same change on the other.
    cairo_curve_to(cr, cx - 0.3 * s, cy + 0.36 * s, cx - 0.44 * s, cy + 0.08 * s, cx - 0.42 * s, cy - 0.34 * s);
    cairo_curve_to(cr, cx - 0.32 * s, cy - 0.34 * s, cx - 0.18 * s, cy - 0.36 * s, cx, cy - 0.48 * s);
    cairo_close_path(cr);
    fillSolid(cr, colour);
    tick(cr, cx, cy + 0.02 * s, 0.42 * s, badge, 0.1 * s);
}

}  // namespace

// Badge and glyph scale with the height alone; the width only centres them. An icon value without
// a case gets the bare badge.
void sideMenuIcon(cairo_t* cr, double width, double height, SideIcon icon) {
    const double cx = width / 2;
    const double cy = height / 2;
    const double r = 0.34 * height;
    widgets::rimmedBadge(cr, cx, cy, r, palette::kBrandRed);
    const Colour ink = palette::kCream;
    // The glyph unit is tied to the badge radius. At a height of 100, r is 34 and s is 37.4; the
    // widest corners, those of the four-square grid at 0.47 s each way, lie about 25 from the
    // centre and so stay inside the badge.
    const double s = 1.1 * r;
    switch (icon) {
    case SideIcon::MoreApps:
        for (int i = 0; i < 4; ++i) {
            // The squares cover -0.47 to -0.05 and 0.05 to 0.47 of s on both axes, which leaves a
            // centred gap of 0.1 s. Index 3, the gold one, is at the lower right.
            const double x = cx + ((i % 2 == 0) ? -0.47 : 0.05) * s;
            const double y = cy + ((i < 2) ? -0.47 : 0.05) * s;
            roundedRect(cr, x, y, 0.42 * s, 0.42 * s, 0.1 * s);
            fillSolid(cr, i == 3 ? palette::kGold : ink);
        }
        break;
    case SideIcon::SoundOff:
        speaker(cr, cx - 0.08 * s, cy, s, ink);
        cross(cr, cx + 0.34 * s, cy, 0.3 * s, ink, 0.09 * s);
        break;
    case SideIcon::SoundOn:
        speaker(cr, cx - 0.12 * s, cy, s, ink);
        for (int i = 0; i < 2; ++i) {
            // The waves have radii of 0.22 s and 0.39 s about a point just in front of the
            // speaker's mouth.
            const double radius = (0.22 + 0.17 * i) * s;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - 0.02 * s, cy, radius, radians(-45), radians(45));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            stroke(cr, ink, 0.085 * s);
        }
        break;
    case SideIcon::Rate:
        widgets::goldStar(cr, cx, cy + 0.04 * s, 0.55 * s);
        break;
    case SideIcon::Help:
        questionMark(cr, cx, cy - 0.02 * s, s, ink);
        break;
    case SideIcon::InviteFriends:
        // The darker figure is painted first so that the larger, brighter one stands in front of
        // it.
        person(cr, cx - 0.16 * s, cy + 0.02 * s, 0.8 * s, ink.darker(0.12));
        person(cr, cx + 0.12 * s, cy + 0.06 * s, 0.9 * s, ink);
        // The two bars of the plus share the centre (0.34 s, -0.31 s) and are filled as one path.
        // This relies on the winding fill rule; under the even-odd rule their overlap would be
        // left empty.
        roundedRect(cr, cx + 0.3 * s, cy - 0.46 * s, 0.08 * s, 0.3 * s, 0.03 * s);
        roundedRect(cr, cx + 0.19 * s, cy - 0.35 * s, 0.3 * s, 0.08 * s, 0.03 * s);
        fillSolid(cr, palette::kGold);
        break;
    case SideIcon::Share:
        shareNodes(cr, cx - 0.02 * s, cy, s, ink);
        break;
    case SideIcon::DataSettings:
        // The tick takes the same red as the badge behind, so it reads as cut out of the shield;
        // change the two colours together.
        shield(cr, cx, cy, 0.95 * s, ink, palette::kBrandRed);
        break;
    case SideIcon::Language:
        globe(cr, cx, cy, 0.92 * s, ink);
        break;
    }
}

}  // namespace artgen::iconart
