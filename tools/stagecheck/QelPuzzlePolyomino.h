// Cell-set arithmetic on pieces: connectivity, shape identity, bars and bounding boxes.
#pragma once

#include <compare>
#include <vector>

// A grid position, 0-based, x to the right and y upwards (the stage record's orientation).
struct QelPuzzleGridPoint {
    int x = 0;
    int y = 0;
    auto operator<=>(const QelPuzzleGridPoint&) const = default;
};

using QelPuzzleCellSet = std::vector<QelPuzzleGridPoint>;

class QelPuzzlePolyomino {
public:
    // Whether the cells form one piece through edge neighbours (an empty set does not).
    static bool isConnected(const QelPuzzleCellSet& cells);

    // The shape up to translation: cells moved so the lowest x and y are 0, then sorted. Two pieces
    // have the same shape exactly when their translation shapes are equal (pieces never rotate).
    static QelPuzzleCellSet translationShape(const QelPuzzleCellSet& cells);

    // The shape up to translation, rotation and mirroring: the least of the eight orientations.
    static QelPuzzleCellSet freeShape(const QelPuzzleCellSet& cells);

    // One cell thick: a single row or a single column.
    static bool isBar(const QelPuzzleCellSet& cells);

    // Bounding-box width and height in cells (0 x 0 for an empty set).
    static int width(const QelPuzzleCellSet& cells);
    static int height(const QelPuzzleCellSet& cells);
};
