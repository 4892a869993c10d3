// Glyphs in units of the cap height: x from 0 to the glyph's width, y from 0 (top) to 1 (baseline).
#include "tools/artgen/StrokeFont.h"

#include "tools/artgen/Shapes.h"

#include "engine/base/Log.h"

namespace artgen {
namespace {

using shapes::radians;

// Turns text into the centre lines of its letters, for the caller to stroke. Each table entry
// pairs a letter with its width and a function that adds its lines at cap height 1; centredPath
// finds the entry, scales it and moves on by the letter's advance. measure adds up the same
// advances, so centring and drawing agree. A blank or unknown letter takes up room but adds no
// lines.
struct Glyph {
    char letter;
    double width;
    void (*build)(cairo_t*);
};

void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

// Opens no sub-path, so the arc is joined by a straight line to any current point: D, U and the
// bowl rely on this, while C, O and Q start a new sub-path first. The matrix is restored before
// anything is stroked, so the line weight stays even despite the stretch.
void ellipticArc(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to, bool clockwise) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (clockwise) {
        cairo_arc(cr, 0, 0, 1, radians(from), radians(to));
    } else {
        cairo_arc_negative(cr, 0, 0, 1, radians(from), radians(to));
    }
    cairo_restore(cr);
}

// The stem and bowl shared by P and R, in one stroke from the baseline up, round and back to the
// stem at 0.54. The bowl reaches x = 0.36 + 0.3 = 0.66, which is P's width.
void bowl(cairo_t* cr) {
    cairo_move_to(cr, 0, 1);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 0.36, 0);
    ellipticArc(cr, 0.36, 0.27, 0.3, 0.27, -90, 90, true);
    cairo_line_to(cr, 0, 0.54);
}

constexpr Glyph kGlyphs[] = {
    {'A', 0.78, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 1);
         cairo_line_to(cr, 0.39, 0);
         cairo_line_to(cr, 0.78, 1);
         line(cr, 0.15, 0.64, 0.63, 0.64);
     }},
    {'C', 0.76, [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         // Goes from 45 degrees round the bottom, left and top to 315, leaving the gap on the
         // right.
         ellipticArc(cr, 0.42, 0.5, 0.42, 0.5, 45, 315, true);
     }},
    {'D', 0.74, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 0.28, 0);
         ellipticArc(cr, 0.28, 0.5, 0.46, 0.5, -90, 90, true);
         cairo_line_to(cr, 0, 1);
         // Closing the path draws the stem and gives it joined corners instead of two line ends.
         cairo_close_path(cr);
     }},
    {'E', 0.62, [](cairo_t* cr) {
         cairo_move_to(cr, 0.62, 0);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 0, 1);
         cairo_line_to(cr, 0.62, 1);
         line(cr, 0, 0.5, 0.52, 0.5);
     }},
    {'H', 0.72, [](cairo_t* cr) {
         line(cr, 0, 0, 0, 1);
         line(cr, 0.72, 0, 0.72, 1);
         line(cr, 0, 0.5, 0.72, 0.5);
     }},
    {'I', 0.0, [](cairo_t* cr) { line(cr, 0, 0, 0, 1); }},
    {'L', 0.6, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 0, 1);
         cairo_line_to(cr, 0.6, 1);
     }},
    {'N', 0.74, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 1);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 0.74, 1);
         cairo_line_to(cr, 0.74, 0);
     }},
    {'O', 0.9, [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         ellipticArc(cr, 0.45, 0.5, 0.45, 0.5, 0, 360, true);
         cairo_close_path(cr);
     }},
    {'P', 0.66, [](cairo_t* cr) { bowl(cr); }},
    {'Q', 0.9, [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         ellipticArc(cr, 0.45, 0.5, 0.45, 0.5, 0, 360, true);
         cairo_close_path(cr);
         // The tail runs slightly past the glyph's width and below the baseline; measure does not
         // count that.
         line(cr, 0.58, 0.72, 0.92, 1.04);
     }},
    {'R', 0.7, [](cairo_t* cr) {
         bowl(cr);
         line(cr, 0.36, 0.54, 0.7, 1);
     }},
    {'S', 0.66, [](cairo_t* cr) {
         cairo_move_to(cr, 0.64, 0.14);
         // Each curve starts where the last one ended, from the upper right end to the lower left,
         // so moving an end point changes two curves.
         cairo_curve_to(cr, 0.54, 0.0, 0.38, -0.01, 0.3, 0.0);
         cairo_curve_to(cr, 0.1, 0.02, 0.02, 0.14, 0.03, 0.27);
         cairo_curve_to(cr, 0.05, 0.5, 0.64, 0.44, 0.66, 0.72);
         cairo_curve_to(cr, 0.67, 0.9, 0.52, 1.0, 0.33, 1.0);
         cairo_curve_to(cr, 0.18, 1.0, 0.06, 0.94, 0.0, 0.84);
     }},
    {'T', 0.74, [](cairo_t* cr) {
         line(cr, 0, 0, 0.74, 0);
         line(cr, 0.37, 0, 0.37, 1);
     }},
    {'U', 0.72, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 0, 0.64);
         // Angles fall from 180 to 0 by way of 90, which is down here, so the arc forms the bottom
         // of the U. Clockwise would take it over the top.
         ellipticArc(cr, 0.36, 0.64, 0.36, 0.36, 180, 0, false);
         cairo_line_to(cr, 0.72, 0);
     }},
    {'V', 0.78, [](cairo_t* cr) {
         cairo_move_to(cr, 0, 0);
         cairo_line_to(cr, 0.39, 1);
         cairo_line_to(cr, 0.78, 0);
     }},
    {'Z', 0.7, [](cairo_t* cr) {
         cairo_move_to(cr, 0.02, 0);
         cairo_line_to(cr, 0.7, 0);
         cairo_line_to(cr, 0, 1);
         cairo_line_to(cr, 0.7, 1);
     }},
};

// Linear search with an exact match, so lower case letters are not found. Returns a pointer into
// the static table, or null.
const Glyph* glyphFor(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) {
            return &glyph;
        }
    }
    return nullptr;
}

// Widths of unknown letters count as a blank, so a typo shows as a gap instead of stopping the run.
double advance(char letter) {
    // Handled before the lookup, so that spaces are not logged as missing glyphs.
    if (letter == ' ') {
        return 0.4;
    }
    const Glyph* glyph = glyphFor(letter);
    if (glyph == nullptr) {
        // centredPath reaches this twice for each unknown letter, once through measure and once
        // while moving on.
        engine::Log::format("artgen: no stroke glyph for '%c', drawn as a blank", letter);
        return 0.4;
    }
    return glyph->width;
}

}  // namespace

// Each letter adds its width, one stroke weight (half on either side) and the tracking; the
// tracking after the last letter is taken off again. "HI" at cap height 100, weight 0.2 and
// tracking 0.18 gives (1.10 + 0.38 - 0.18) * 100 = 130.
double StrokeFont::measure(std::string_view text, double capHeight, double weight, double tracking) {
    if (text.empty()) {
        return 0;
    }
    double width = 0;
    for (char letter : text) {
        width += advance(letter) + weight + tracking;
    }
    return (width - tracking) * capHeight;
}

void StrokeFont::centredPath(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight,
                             double weight, double tracking) {
    // Glyph x = 0 is the middle of a stroke, so the start moves half a stroke in from the text's
    // left edge. For a width of 130, a stroke of 20 and cx = 0, x starts at -65 + 10 = -55.
    double x = cx - measure(text, capHeight, weight, tracking) / 2 + weight * capHeight / 2;
    const double top = cy - capHeight / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (char letter : text) {
        const Glyph* glyph = glyphFor(letter);
        if (glyph != nullptr) {
            // The scale applies only while the points are added; the caller's line width must not
            // be multiplied by capHeight again.
            cairo_save(cr);
            cairo_translate(cr, x, top);
            cairo_scale(cr, capHeight, capHeight);
            glyph->build(cr);
            cairo_restore(cr);
        }
        x += (advance(letter) + weight + tracking) * capHeight;
    }
}

}  // namespace artgen
