// What a drag looks like beyond the pieces themselves: the shadow a lifted piece casts, the glow of
// the cells a drop would take, and the flash of a piece settling on the board. Each is drawn for one
// cell (artgen::kCellSize), centred on a canvas of the image's size, and shown once for every cell
// of the piece.
#pragma once

#include <cairo.h>

namespace artgen::feedbackart {

// A soft black blot of a piece cell's body, wider than the cell by its blur; the game sets how dark.
void pieceShadow(cairo_t* cr, double size);
// A warm rim of light round a board slot: the slot a drop would take.
void dropGlow(cairo_t* cr, double size);
// A white sheen over a piece cell's body, brightest in the middle, for the moment it settles.
void settleFlash(cairo_t* cr, double size);

}  // namespace artgen::feedbackart
