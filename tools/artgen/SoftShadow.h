// Blurred shadows and glows, which cairo cannot draw by itself.
#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

#include <functional>

namespace artgen {

class SoftShadow {
public:
    using PathBuilder = std::function<void(cairo_t*)>;

    // Paints the shape that path adds, blurred by about blur user units and moved by (dx, dy), in
    // colour. The blur happens at device resolution, so SD and HD shadows look the same.
    static void paint(cairo_t* cr, const PathBuilder& path, double blur, double dx, double dy, const Colour& colour);
};

}  // namespace artgen
