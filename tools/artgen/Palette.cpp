// The piece colours: hues spread round the wheel, and a mark each so that pairs that look alike
// to colour-blind eyes (the greens, the pinks, red and orange) still differ at a glance.
#include "tools/artgen/Palette.h"

#include <array>

namespace artgen::palette {

PieceColour pieceColour(int code) {
    static constexpr std::array<PieceColour, 14> kPieces = {{
        {Colour::rgb(142, 68, 214), Mark::Diamond},      // violet
        {Colour::rgb(255, 210, 63), Mark::Dot},          // yellow
        {Colour::rgb(22, 178, 146), Mark::TriangleUp},   // turquoise green
        {Colour::rgb(47, 128, 237), Mark::Square},       // blue
        {Colour::rgb(160, 226, 96), Mark::Plus},         // light green
        {Colour::rgb(255, 95, 162), Mark::Heart},        // pink
        {Colour::rgb(40, 196, 232), Mark::Bars},         // turquoise blue
        {Colour::rgb(242, 196, 158), Mark::Ring},        // skin
        {Colour::rgb(255, 138, 31), Mark::Star},         // orange
        {Colour::rgb(34, 56, 150), Mark::Cross},         // dark blue
        {Colour::rgb(40, 200, 64), Mark::ThreeDots},     // bright green
        {Colour::rgb(196, 154, 36), Mark::Hexagon},      // yellow ochre
        {Colour::rgb(226, 46, 46), Mark::Frame},         // red
        {Colour::rgb(255, 178, 210), Mark::Crescent},    // light pink
    }};
    if (code < 0 || code >= static_cast<int>(kPieces.size())) {
        return {kGrey, Mark::Dot};
    }
    return kPieces[static_cast<std::size_t>(code)];
}

}  // namespace artgen::palette
