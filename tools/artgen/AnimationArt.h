// The two frame animations, each frame a function of its number so the sequence plays smoothly.
#pragma once

#include <cairo.h>

namespace artgen::animationart {

// Stage complete, frames 1 to count: a medal bursts open among rays and confetti. The game prints
// the stage number at 0.605 of the frame's height from its bottom, on the medal's light face.
void stageCompleteFrame(cairo_t* cr, double size, int frame, int count);

// Level unlocked, frames 1 to count, drawn over the level button: the red button's padlock shakes,
// springs open and flies off, and the button turns golden; the last frame is the golden button.
void levelUnlockFrame(cairo_t* cr, double size, int frame, int count);

}  // namespace artgen::animationart
