// Art of the main, level and stage menus: the round top-bar buttons, the level buttons in their
// three states, the star dividers, the logo and the main menu's buttons.
#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

namespace artgen::menuart {

// Everything that varies between the level button's states and through the unlock animation.
struct LevelButtonLook {
    enum class Badge { None, Lock, Tick };
    Colour bezel;
    Colour face;
    Badge badge = Badge::None;
    double badgeScale = 1;
    double badgeAlpha = 1;
    double badgeDx = 0;
    double badgeDy = 0;
    double badgeAngle = 0;   // degrees
    double shackleLift = 0;  // 0 closed ... 1 open (padlock only)
    double shine = -1;       // a light sweep crossing the button from 0 to 1; none outside that
    double glow = 0;         // opacity of a gold halo round the button
    double scale = 1;        // the whole button, about its centre
};

LevelButtonLook lockedLook();
LevelButtonLook openLook();
LevelButtonLook completedLook();
// A look part way from one to another: colours, badge and effects all move with t in [0, 1].
LevelButtonLook blend(const LevelButtonLook& from, const LevelButtonLook& to, double t);

// A level (and, scaled down, stage) button; the game prints the number on its light face.
void levelButton(cairo_t* cr, double size, const LevelButtonLook& look);

void menuButton(cairo_t* cr, double size);
void backButton(cairo_t* cr, double size);
void divider(cairo_t* cr, double width, double height);
void star(cairo_t* cr, double size);
void gameLogo(cairo_t* cr, double width, double height);
void settingsButton(cairo_t* cr, double size);
void playButton(cairo_t* cr, double size);
void saveButton(cairo_t* cr, double width, double height);

}  // namespace artgen::menuart
