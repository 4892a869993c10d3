// Rounded capital letters drawn as strokes, so lettering in the art needs no installed font and
// looks the same on every machine. Only the letters the art spells are defined.
#pragma once

#include <cairo.h>

#include <string_view>

namespace artgen {

class StrokeFont {
public:
    // Width of text at the given cap height, from the left of the first stroke to the right of the
    // last; weight is the stroke width as a fraction of the cap height.
    static double measure(std::string_view text, double capHeight, double weight, double tracking = 0.18);

    // Adds the letters' centre lines to the current path, the text centred on (cx, cy). Stroke the
    // path with a line width of weight x capHeight (round caps and joins are set here).
    static void centredPath(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight,
                            double weight, double tracking = 0.18);
};

}  // namespace artgen
