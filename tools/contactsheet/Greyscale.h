// Turns an image surface into its luminance, as a check that the art does not lean on hue alone.
#pragma once

#include <cairo.h>

namespace contactsheet {

// Replaces every pixel of an ARGB32 image surface by its Rec. 709 luminance, keeping alpha.
void toGreyscale(cairo_surface_t* surface);

}  // namespace contactsheet
