// Art of whole screens and overlays: the background, the splash, the language and privacy screens
// and the tutorial's message box, button and arrow.
#pragma once

#include <cairo.h>

namespace artgen::screenart {

void background(cairo_t* cr, double width, double height);
void splashLogo(cairo_t* cr, double width, double height);
// The brain leaves dark sockets where the game mounts the two gears (0.66, 0.62) and (0.75, 0.28)
// of its size, measured from its lower left corner.
void splashBrain(cairo_t* cr, double width, double height);
void splashGear(cairo_t* cr, double size, int teeth);
void languageReset(cairo_t* cr, double width, double height);
void languageClose(cairo_t* cr, double size);
void languageRow(cairo_t* cr, double width, double height, bool selected);
// Label buttons like the popups': the screen prints its word on them in white.
void privacyButton(cairo_t* cr, double width, double height, bool accept);
void tutorialBox(cairo_t* cr, double width, double height);
void tutorialButton(cairo_t* cr, double width, double height);
// Points straight down unrotated; the tutorial turns it by 180 degrees to point up.
void tutorialArrow(cairo_t* cr, double width, double height);

}  // namespace artgen::screenart
