// Glyphs drawn on badges and buttons (bulb, tick, cross, speaker, envelope ...) and the side-menu
// icons, which all share one badge so the menu's column looks like one set.
#pragma once

#include "tools/artgen/Colour.h"
#include "tools/artgen/ImageCatalog.h"

#include <cairo.h>

namespace artgen::iconart {

// A light bulb about size tall centred on (cx, cy), glass in glassColour, with a faint glow.
void lightBulb(cairo_t* cr, double cx, double cy, double size, const Colour& glassColour);
// A tick mark and a diagonal cross about size wide, stroked with round ends.
void tick(cairo_t* cr, double cx, double cy, double size, const Colour& colour, double lineWidth);
void cross(cairo_t* cr, double cx, double cy, double size, const Colour& colour, double lineWidth);
// A closed envelope filling (x, y, w, h).
void envelope(cairo_t* cr, double x, double y, double w, double h, const Colour& paper, const Colour& fold);
// A padlock about size tall; shackleLift 0 is closed, 1 lifted clear of the body and turned open.
void padlock(cairo_t* cr, double cx, double cy, double size, double shackleLift);

// A side-menu entry icon: a rimmed red badge with the entry's glyph, centred in the image.
void sideMenuIcon(cairo_t* cr, double width, double height, SideIcon icon);

}  // namespace artgen::iconart
