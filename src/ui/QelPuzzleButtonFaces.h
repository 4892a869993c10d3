// Where each button image leaves room for a word.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "src/ui/QelPuzzleLabelFit.h"

// A button's label keeps to its image's face: the part of the image drawn for a word to lie on,
// clear of the image's rim, ring, shadow and marks (a tick, a badge, a triangle). Faces follow the
// art: a new image that carries a label gets its entry here, and the asset tests check every entry
// against the drawn pixels.
namespace QelPuzzleButtonFaces {

// The face of `imageName` (with or without ".png") for an image of `size`, in fractions of the image
// (origin at its lower left corner). An image not listed: the image inset by a tenth on each side.
QelPuzzleLabelFit::Face faceOf(const std::string& imageName, const engine::Size& size);

// The image names (without ".png") that have a face of their own.
std::vector<std::string> imagesWithFaces();

}  // namespace QelPuzzleButtonFaces
