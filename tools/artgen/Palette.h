// The game's colours: everything is built around the brand red, with gold for text and rims.
#pragma once

#include "tools/artgen/Colour.h"

namespace artgen::palette {

constexpr Colour kBrandRed = Colour::rgb(224, 12, 12);
constexpr Colour kDeepRed = Colour::rgb(150, 8, 14);
constexpr Colour kWine = Colour::rgb(92, 6, 18);
constexpr Colour kNight = Colour::rgb(38, 3, 10);
// The labels' gold (0xEACD80) and the darker and lighter golds around it.
constexpr Colour kGold = Colour::rgb(234, 205, 128);
constexpr Colour kDeepGold = Colour::rgb(196, 140, 40);
constexpr Colour kPaleGold = Colour::rgb(255, 240, 196);
constexpr Colour kCream = Colour::rgb(255, 250, 240);
constexpr Colour kInk = Colour::rgb(48, 26, 26);
constexpr Colour kGreen = Colour::rgb(52, 186, 96);
constexpr Colour kDeepGreen = Colour::rgb(26, 128, 62);
constexpr Colour kOrange = Colour::rgb(240, 128, 28);
// Faces of buttons that carry a white label: a shade deeper than the hues above, so the label
// keeps a contrast of about 3.5 : 1 or more.
constexpr Colour kButtonGreen = Colour::rgb(30, 150, 70);
constexpr Colour kButtonOrange = Colour::rgb(226, 104, 16);
constexpr Colour kButtonGrey = Colour::rgb(140, 136, 136);
constexpr Colour kGrey = Colour::rgb(150, 150, 150);
constexpr Colour kWhite = Colour::rgb(255, 255, 255);
constexpr Colour kBlack = Colour::rgb(0, 0, 0);

// The inner mark that tells a piece colour apart without relying on hue.
enum class Mark {
    Diamond,
    Dot,
    TriangleUp,
    Square,
    Plus,
    Heart,
    Bars,
    Ring,
    Star,
    Cross,
    ThreeDots,
    Hexagon,
    Frame,
    Crescent,
};

struct PieceColour {
    Colour base;
    Mark mark;
};

// Colour code 0 to 13 (violet ... light pink, in the order of the level files).
PieceColour pieceColour(int code);

}  // namespace artgen::palette
