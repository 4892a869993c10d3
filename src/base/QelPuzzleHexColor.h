// Colours written as 0xRRGGBB integers, the way the game's layouts give them.
#pragma once

#include "engine/base/Types.h"

namespace QelPuzzleHexColor {

// Red in bits 16-23, green 8-15, blue 0-7; higher bits are ignored.
engine::Color3B color3B(int rgbHex);
// The same, opaque (alpha 255).
engine::Color4B color4B(int rgbHex);

}  // namespace QelPuzzleHexColor
