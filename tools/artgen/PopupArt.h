// Art of the popups: the panel, its buttons and the pictures the popups show.
#pragma once

#include <cairo.h>

namespace artgen::popupart {

// The panel. The game stretches it to 0.98 of the screen width and 0.6 to 0.8 of this height, so it
// is drawn pre-stretched for 0.72: corners and rims come out round after the squeeze.
void panel(cairo_t* cr, double width, double height);
void closeButton(cairo_t* cr, double size);
// Label buttons (the game prints a white label on each): red, green, orange and grey.
void footerButton(cairo_t* cr, double width, double height);
void greenButton(cairo_t* cr, double width, double height);
void hintsButton(cairo_t* cr, double width, double height);
void noThanksButton(cairo_t* cr, double width, double height);
// The e-mail button; the game adds the envelope at 20 % of its width and the label at 60 %.
void emailButton(cairo_t* cr, double width, double height);
void mailIcon(cairo_t* cr, double width, double height);
void cryingFace(cairo_t* cr, double size);
// Serves the network-error popup and the quit warning alike, so it says nothing of networks.
void pleadingFace(cairo_t* cr, double size);
void progressRestored(cairo_t* cr, double width, double height);
void rateStars(cairo_t* cr, double width, double height);
void bulbBig(cairo_t* cr, double width, double height);
void bulbSmall(cairo_t* cr, double width, double height);

}  // namespace artgen::popupart
