// The piece colours: hues spread round the wheel, and a mark each so that pairs that look alike
// to colour-blind eyes (the greens, the pinks, red and orange) still differ at a glance. Every
// colour is light enough to stand 3 : 1 off the brightest red of the background, and no two are
// closer than CIEDE2000 15 once drawn (artcheck measures both on the generated cells), which is why
// the blues and the violet are lighter than their names suggest.
#include "tools/artgen/Palette.h"

#include <array>

namespace artgen::palette {

PieceColour pieceColour(int code) {
    static constexpr std::array<PieceColour, 14> kPieces = {{
        {Colour::rgb(197, 104, 249), Mark::Diamond},      // violet
        {Colour::rgb(255, 214, 40), Mark::Dot},           // yellow
        {Colour::rgb(17, 177, 150), Mark::TriangleUp},    // turquoise green
        {Colour::rgb(30, 173, 253), Mark::Square},        // blue
        {Colour::rgb(192, 237, 100), Mark::Plus},         // light green
        {Colour::rgb(254, 88, 170), Mark::Heart},         // pink
        {Colour::rgb(40, 214, 231), Mark::Bars},          // turquoise blue
        {Colour::rgb(245, 200, 165), Mark::Ring},         // skin
        {Colour::rgb(255, 135, 30), Mark::Star},          // orange
        {Colour::rgb(109, 133, 255), Mark::Cross},        // dark blue
        {Colour::rgb(32, 191, 68), Mark::ThreeDots},      // bright green
        {Colour::rgb(188, 143, 30), Mark::Hexagon},       // yellow ochre
        {Colour::rgb(255, 80, 70), Mark::Frame},          // red
        {Colour::rgb(255, 182, 215), Mark::Crescent},     // light pink
    }};
    if (code < 0 || code >= static_cast<int>(kPieces.size())) {
        return {kGrey, Mark::Dot};
    }
    return kPieces[static_cast<std::size_t>(code)];
}

}  // namespace artgen::palette
