// Path builders and gradient fills.
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen::shapes {

// Builds outlines with cairo arcs, lines and curves, and paints the current path in a colour or
// gradient. Each builder opens its own sub-path, so cairo draws no joining line from the shape
// before and several shapes can be gathered for one fill. Both gradient fills go through fillWith,
// which ends the life of the pattern it is given. Fills and strokes use up the path unless
// preserve is set, and the source they set stays on the context.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the corner to half the shorter side, since larger arcs would overlap: w 40, h 10 and
    // radius 8 give r = 5, which makes both ends half circles.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right corner. cairo_arc joins its start to the current
    // point with a straight line, and those lines are the four sides.
    cairo_arc(cr, x + w - r, y + r, r, radians(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, radians(90));
    cairo_arc(cr, x + r, y + h - r, r, radians(90), radians(180));
    cairo_arc(cr, x + r, y + r, r, radians(180), radians(270));
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Adds a unit circle under a stretched matrix. cairo transforms points as they are added, so
// restoring the matrix keeps the ellipse but lets a later stroke have an even width. Neither rx
// nor ry may be 0: a singular matrix puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a point apart: 5 points step by 36 degrees, with a tip
        // at -90 (up) and the first notch at -54.
        const double angle = radians(rotationDegrees - 90 + 180.0 * i / points);
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotationDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double angle = radians(rotationDegrees - 90 + 360.0 * i / sides);
        // With no current point after cairo_new_sub_path, the first line_to acts as a move_to, so
        // no special case is needed for the first corner.
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, runs up the left side to the notch and down the right. The last
    // two curves mirror the first two, so change them in pairs to keep the heart even. Size 100
    // puts the tip 47.5 below the centre and the notch 27.5 above it.
    cairo_move_to(cr, cx, cy + 0.95 * s);
    cairo_curve_to(cr, cx - 0.35 * s, cy + 0.6 * s, cx - 1.0 * s, cy + 0.2 * s, cx - 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx - 1.0 * s, cy - 0.85 * s, cx - 0.3 * s, cy - 1.05 * s, cx, cy - 0.55 * s);
    cairo_curve_to(cr, cx + 0.3 * s, cy - 1.05 * s, cx + 1.0 * s, cy - 0.85 * s, cx + 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy + 0.2 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.95 * s);
    cairo_close_path(cr);
}

void gear(cairo_t* cr, double cx, double cy, double outer, double root, int teeth, double rotationDegrees) {
    // Each tooth takes 40 % of its pitch at the tip and 60 % at the root, so the flanks slope a little.
    const double pitch = 360.0 / teeth;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double start = rotationDegrees + i * pitch;
        const double rootStart = start - 0.30 * pitch;
        const double tipStart = start - 0.20 * pitch;
        const double tipEnd = start + 0.20 * pitch;
        const double rootEnd = start + 0.30 * pitch;
        // This arc is the valley before the tooth and begins where the previous tooth's rootEnd
        // lies. With 10 teeth the pitch is 36: tooth 0 has its valley from -25.2 to -10.8 and its
        // tip from -7.2 to 7.2, and the last tooth ends at 334.8, the same direction as -25.2.
        cairo_arc(cr, cx, cy, root, radians(rootStart - 0.4 * pitch), radians(rootStart));
        cairo_line_to(cr, cx + outer * std::cos(radians(tipStart)), cy + outer * std::sin(radians(tipStart)));
        cairo_arc(cr, cx, cy, outer, radians(tipStart), radians(tipEnd));
        cairo_line_to(cr, cx + root * std::cos(radians(rootEnd)), cy + root * std::sin(radians(rootEnd)));
    }
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double w, double h, double grow) {
    // A union of round puffs on a flat rounded base: fill it with the winding rule. Every part
    // grows by grow, which outlines the union when filled underneath it.
    const double base = 0.34 * h;
    // The radius is half the bar's height with or without grow, so the ends stay half circles and
    // widen about the same centres as the puffs do.
    roundedRect(cr, x + 0.06 * w - grow, y + h - 2 * base - grow, 0.88 * w + 2 * grow, 2 * base + 2 * grow,
                base + grow);
    circle(cr, x + 0.3 * w, y + 0.56 * h, 0.28 * h + grow);
    // Puff centres spread with w, but radii follow h alone, so a wide, low cloud has its puffs
    // further apart. This tallest one reaches 0.02 h below the top.
    circle(cr, x + 0.54 * w, y + 0.42 * h, 0.4 * h + grow);
    circle(cr, x + 0.76 * w, y + 0.6 * h, 0.26 * h + grow);
}

namespace {

void fillWith(cairo_t* cr, cairo_pattern_t* pattern, Stops stops, bool preserve) {
    for (const auto& [offset, colour] : stops) {
        colour.addStop(pattern, offset);
    }
    // The context takes its own reference here, so the destroy below only drops the creator's. The
    // gradient's coordinates are read in the user space in force at this call.
    cairo_set_source(cr, pattern);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pattern);
}

}  // namespace

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops, bool preserve) {
    fillWith(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, preserve);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops, bool preserve) {
    // Both circles share a centre. cairo pads gradients by default, so inside r0 the first stop's
    // colour continues and beyond r1 the last one's.
    fillWith(cr, cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1), stops, preserve);
}

void fillSolid(cairo_t* cr, const Colour& colour, bool preserve) {
    colour.set(cr);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
}

void stroke(cairo_t* cr, const Colour& colour, double width, bool preserve) {
    colour.set(cr);
    // The width is in user units of the matrix in force when stroking. Caps and joins are left as
    // the caller set them.
    cairo_set_line_width(cr, width);
    if (preserve) {
        cairo_stroke_preserve(cr);
    } else {
        cairo_stroke(cr);
    }
}

}  // namespace artgen::shapes
