// The board and its pieces: the fourteen colour cells, the empty slot, the pre-filled cell and the
// hint button with its count badge. Each painter draws in SD points on a canvas of the image's size.
#pragma once

#include <cairo.h>

namespace artgen::cellart {

// One cell of a piece of colour code 0 to 13: a body of that colour with its mark in the middle and
// a pale rim of the same hue. The same image is the hint overlay, shown at half opacity over a slot.
void pieceCell(cairo_t* cr, double size, int code);
// The board slot drawn under every cell of the shape: dark and nearly opaque.
void tile(cairo_t* cr, double size);
// A cell that is covered from the start: grey stone, hatched, so it never reads as a piece.
void emptyCell(cairo_t* cr, double size);
// The bulb disc with a ribbon across it; no word: the game prints the localised one on the ribbon.
void hintButton(cairo_t* cr, double width, double height);
void hintCountBadge(cairo_t* cr, double size);

}  // namespace artgen::cellart
