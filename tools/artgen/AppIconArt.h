// The application icon the desktop shows for the game: a few of its own pieces on a small board,
// in a gold-rimmed tile of the brand red.
#pragma once

#include <cairo.h>

namespace artgen::appiconart {

// Draws the icon over size x size pixels (cr's user space is those pixels). From 32 pixels up a
// 3 x 3 board with one piece lifted above its slots, as if being dragged home; below that a plain
// 2 x 2 of pieces, which stays legible at 16. False, with nothing drawn, when a cell image it is
// made of is missing from the catalogue.
bool paint(cairo_t* cr, int size);

}  // namespace artgen::appiconart
