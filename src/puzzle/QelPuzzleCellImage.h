// The image of a piece cell and of a hint overlay for each colour code.
#pragma once

#include <string>

#include "src/levels/QelPuzzleLevelDetails.h"

namespace QelPuzzleCellImage {

inline constexpr const char* kTileImage = "Gameplay/Tile.png";
inline constexpr const char* kEmptyImage = "Gameplay/Empty.png";

// "Gameplay/" + the colour's name + ".png"; codes without a name of their own (any number outside
// 0...14) show the tile.
std::string imageFor(enumCellType type);

}  // namespace QelPuzzleCellImage
