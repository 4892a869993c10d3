// A stage's silhouette while it is being made: which grid positions belong to the shape, and which of
// those are marked to be pre-covered. Row 0 is the top row, as in the stage file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QelPuzzleShapeMask {
public:
    enum Cell : std::uint8_t { none, cell, marked };

    QelPuzzleShapeMask() = default;
    QelPuzzleShapeMask(int width, int height);

    // From rows of '#' (cell), 'o' (marked cell) and anything else (no cell); rows of equal length.
    static QelPuzzleShapeMask fromPicture(const std::vector<std::string>& rows);

    int width() const { return width_; }
    int height() const { return height_; }
    Cell at(int x, int y) const;  // none outside the grid
    void set(int x, int y, Cell value);
    bool has(int x, int y) const { return at(x, y) != none; }

    int cellCount() const;  // marked cells included
    int markedCount() const;

    // Whether every cell (marked or not) is reached from every other through edge neighbours.
    bool isConnected() const;

    // The same shape without empty outer rows and columns.
    QelPuzzleShapeMask trimmed() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};
