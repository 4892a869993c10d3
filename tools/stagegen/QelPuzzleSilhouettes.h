// The catalogue of stage silhouettes: drawn families (rectangles, diamonds, hearts, houses, letters,
// frames...) that take any box size, and small pictures that have one size each.
#pragma once

#include "tools/stagegen/QelPuzzleShapeMask.h"
#include "tools/stagegen/QelPuzzleStageRandom.h"

class QelPuzzleSilhouettes {
public:
    static int familyCount();
    static const char* familyName(int family);

    // How many proportions a family offers (thicker bars, rounder corners...).
    static int variantCount(int family);

    // The family's silhouette in a width x height box, trimmed; an empty mask when the box suits the
    // family poorly (too small for its features, or not a picture's size). Only the random blobs
    // draw from `random`. Families are mirror-symmetric left to right unless named otherwise.
    static QelPuzzleShapeMask draw(int family, int variant, int width, int height, QelPuzzleStageRandom& random);
};
