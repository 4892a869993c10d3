// Polyomino helpers over small cell lists (a stage holds at most 81 cells).
#include "tools/stagecheck/QelPuzzlePolyomino.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The bounding box of a cell list. Both ends are inclusive, so a single cell has equal minimum and
// maximum.
struct Extent {
    int minX, minY, maxX, maxY;
};

// Starts from the first cell, so the list must not be empty. The callers return early for an empty
// one.
Extent extentOf(const QelPuzzleCellSet& cells) {
    Extent e{cells.front().x, cells.front().y, cells.front().x, cells.front().y};
    for (const QelPuzzleGridPoint& p : cells) {
        e.minX = std::min(e.minX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxX = std::max(e.maxX, p.x);
        e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

// True for cells that share an edge. Diagonal neighbours have a distance of 2 and equal cells 0,
// so neither counts.
bool adjacent(const QelPuzzleGridPoint& a, const QelPuzzleGridPoint& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

}  // namespace

// Flood fill from the first cell, connected when it reaches every entry. An empty list counts as
// not connected.
bool QelPuzzlePolyomino::isConnected(const QelPuzzleCellSet& cells) {
    if (cells.empty()) {
        return false;
    }
    std::vector<bool> reached(cells.size(), false);
    std::vector<std::size_t> pending{0};
    reached[0] = true;
    std::size_t count = 1;
    while (!pending.empty()) {
        const QelPuzzleGridPoint here = cells[pending.back()];
        pending.pop_back();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!reached[i] && adjacent(here, cells[i])) {
                // Marked when queued rather than when visited, so that each entry is queued and
                // counted once.
                reached[i] = true;
                ++count;
                pending.push_back(i);
            }
        }
    }
    return count == cells.size();
}

// Shifts the cells so that the smallest x and y are 0, then sorts them. Lists that differ only in
// position or order thus compare equal: (3,5) and (2,5) become (1,0) and (0,0) before sorting.
QelPuzzleCellSet QelPuzzlePolyomino::translationShape(const QelPuzzleCellSet& cells) {
    if (cells.empty()) {
        return {};
    }
    const Extent e = extentOf(cells);
    QelPuzzleCellSet shape;
    shape.reserve(cells.size());
    for (const QelPuzzleGridPoint& p : cells) {
        shape.push_back({p.x - e.minX, p.y - e.minY});
    }
    std::sort(shape.begin(), shape.end());
    return shape;
}

// Picks the smallest of the eight turned and mirrored forms, so every orientation of a piece gives
// the same result. Orientation 0 is the unturned form that best starts with.
QelPuzzleCellSet QelPuzzlePolyomino::freeShape(const QelPuzzleCellSet& cells) {
    QelPuzzleCellSet best = translationShape(cells);
    for (int orientation = 1; orientation < 8; ++orientation) {
        QelPuzzleCellSet turned;
        turned.reserve(cells.size());
        for (const QelPuzzleGridPoint& p : cells) {
            // Bit 1 mirrors x, bit 2 mirrors y and bit 4 swaps the two afterwards: orientation 5
            // takes (2,1) to (1,-2). translationShape then removes the negative coordinates.
            const int x = (orientation & 1) != 0 ? -p.x : p.x;
            const int y = (orientation & 2) != 0 ? -p.y : p.y;
            turned.push_back((orientation & 4) != 0 ? QelPuzzleGridPoint{y, x} : QelPuzzleGridPoint{x, y});
        }
        best = std::min(best, translationShape(turned));
    }
    return best;
}

// Looks only at the bounding box, so a single cell is a bar, and whether the cells are connected
// is not tested.
bool QelPuzzlePolyomino::isBar(const QelPuzzleCellSet& cells) {
    return !cells.empty() && (width(cells) == 1 || height(cells) == 1);
}

int QelPuzzlePolyomino::width(const QelPuzzleCellSet& cells) {
    if (cells.empty()) {
        return 0;
    }
    const Extent e = extentOf(cells);
    // Both bounds belong to the shape, hence the 1: columns 2 to 4 make a width of 3.
    return e.maxX - e.minX + 1;
}

int QelPuzzlePolyomino::height(const QelPuzzleCellSet& cells) {
    if (cells.empty()) {
        return 0;
    }
    const Extent e = extentOf(cells);
    return e.maxY - e.minY + 1;
}
