// Cell codes of a stage and the record one stage file turns into.
#pragma once

#include <cstddef>
#include <vector>

// Colour codes of cells and pieces. The numeric order is meaningful: hints go to the lowest colour
// first. Any other integer read from a file is a further piece colour, hence the fixed int base.
enum enumCellType : int {
    CELL_VIOLET = 0,
    CELL_YELLOW = 1,
    CELL_TURQUOISE_GREEN = 2,
    CELL_BLUE = 3,
    CELL_LIGHT_GREEN = 4,
    CELL_PINK = 5,
    CELL_TURQUOISE_BLUE = 6,
    CELL_SKIN = 7,
    CELL_ORANGE = 8,
    CELL_DARK_BLUE = 9,
    CELL_BRIGHT_GREEN = 10,
    CELL_YELLOW_OCHRE = 11,
    CELL_RED = 12,
    CELL_LIGHT_PINK = 13,
    CELL_EMPTY = 14,  // part of the shape, covered from the start; no piece is made for it
    CELL_NONE = 15,   // no cell here; also the answer of lookups that find nothing
};

// One stage. `cells` runs bottom row first, left to right within a row, so the code at the 1-based
// column x and 1-based row y counted from the bottom is cells[columnCount * (y - 1) + (x - 1)].
// The counts are floats because the board does its grid arithmetic in floats.
struct QelPuzzleLevelDetails {
    std::vector<enumCellType> cells;
    float rowCount = 0.0F;
    float columnCount = 0.0F;

    // The code at (x, y) as above; CELL_NONE outside the grid or past the end of `cells`.
    enumCellType cellTypeAt(int x, int y) const {
        const int columns = static_cast<int>(columnCount);
        if (x < 1 || y < 1 || x > columns || y > static_cast<int>(rowCount)) {
            return CELL_NONE;
        }
        const auto index = static_cast<std::size_t>(columns * (y - 1) + (x - 1));
        return index < cells.size() ? cells[index] : CELL_NONE;
    }
};
