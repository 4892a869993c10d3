// The recurring pieces of the look: glossy buttons, rimmed badges and bevelled blocks. Every
// button and badge of the game is drawn by one of these, which keeps the set coherent.
#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

namespace artgen::widgets {

// A raised rounded button: soft shadow, a darker lip below, a gradient body and a top gloss.
// The lip takes 8 % of h, so the face is the upper part of (x, y, w, h).
void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& base);

// A glossy button filling an image of width x height, its face centred on the image's centre
// (where the game puts the label), with room round it for the shadow.
void labelButton(cairo_t* cr, double width, double height, const Colour& base);

// A round badge with a gold rim and a soft shadow; the glyph is drawn on top by the caller.
void rimmedBadge(cairo_t* cr, double cx, double cy, double radius, const Colour& body);

// A bevelled square block as used for board cells: light top edge, darker bottom, gloss.
void bevelBlock(cairo_t* cr, double x, double y, double size, double radius, const Colour& base);

// A red ribbon band (x, top, w, h) with a gold rim of width rim, and folded tails tucked behind its
// ends: each starts tuck inside an end and reaches reach beyond it.
void ribbon(cairo_t* cr, double x, double top, double w, double h, double tuck, double reach, double rim);

// A gold, softly shaded star.
void goldStar(cairo_t* cr, double cx, double cy, double outer, double rotationDegrees = 0);

}  // namespace artgen::widgets
