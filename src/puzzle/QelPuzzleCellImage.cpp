// Colour code to image file; names are case- and blank-sensitive as the art ships them.
#include "src/puzzle/QelPuzzleCellImage.h"

#include <array>

namespace {

// Turns a colour code into an image path by using the code as an index here, so the order of the
// entries is the mapping: 0 gives Violet.png and 14 gives Empty.png.
constexpr std::array<const char*, 15> kImages = {
    "Gameplay/Violet.png",      "Gameplay/Yellow.png",        "Gameplay/Turquoise Green.png",
    "Gameplay/Blue.png",        "Gameplay/Light Green.png",   "Gameplay/Pink.png",
    "Gameplay/Turquoise blue.png", "Gameplay/Skin.png",       "Gameplay/Orange.png",
    "Gameplay/Dark Blue.png",   "Gameplay/Bright Green.png",  "Gameplay/Yellow ochre.png",
    "Gameplay/Red.png",         "Gameplay/Light Pink.png",    "Gameplay/Empty.png",
};

}  // namespace

std::string QelPuzzleCellImage::imageFor(enumCellType type) {
    const int code = static_cast<int>(type);
    // The array's operator[] checks no bounds, so both ends are tested first: -1 and 15 get the
    // tile.
    if (code < 0 || code >= static_cast<int>(kImages.size())) {
        return kTileImage;
    }
    return kImages[static_cast<std::size_t>(code)];
}
