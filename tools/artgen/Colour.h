// An RGBA colour with the mixing operations the painters shade with.
#pragma once

#include <cairo.h>

namespace artgen {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Colour rgb(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }

    // t = 0 keeps this colour, t = 1 gives the other; alpha is mixed too.
    constexpr Colour mix(const Colour& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }

    // Rec. 709 weights on the stored values: what a greyscale view shows.
    constexpr double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

    void set(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void addStop(cairo_pattern_t* pattern, double offset) const {
        cairo_pattern_add_color_stop_rgba(pattern, offset, r, g, b, a);
    }
};

}  // namespace artgen
