// Silhouette grid operations.
#include "tools/stagegen/QelPuzzleShapeMask.h"

#include <algorithm>

// Positions are stored row by row from the top, so (x, y) sits at y * width + x; at, set and
// isConnected all rely on this layout.
QelPuzzleShapeMask::QelPuzzleShapeMask(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), none) {}

// The first row alone sets the width, which is why all rows must be equally long.
QelPuzzleShapeMask QelPuzzleShapeMask::fromPicture(const std::vector<std::string>& rows) {
    QelPuzzleShapeMask mask(rows.empty() ? 0 : static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < mask.height_; ++y) {
        for (int x = 0; x < mask.width_; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            mask.set(x, y, c == '#' ? cell : c == 'o' ? marked : none);
        }
    }
    return mask;
}

QelPuzzleShapeMask::Cell QelPuzzleShapeMask::at(int x, int y) const {
    // Reading none outside the grid lets neighbour scans skip their own bounds checks. Unchecked,
    // (-1, 1) in a grid 5 wide would give index 4, the last cell of the row above.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return none;
    }
    return cells_[static_cast<std::size_t>(y * width_ + x)];
}

void QelPuzzleShapeMask::set(int x, int y, Cell value) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        cells_[static_cast<std::size_t>(y * width_ + x)] = value;
    }
}

int QelPuzzleShapeMask::cellCount() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](Cell c) { return c != none; }));
}

int QelPuzzleShapeMask::markedCount() const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), marked));
}

// Flood fill from the first occupied position, comparing the cells reached with the total. A mask
// without cells counts as not connected.
bool QelPuzzleShapeMask::isConnected() const {
    const auto first = std::find_if(cells_.begin(), cells_.end(), [](Cell c) { return c != none; });
    if (first == cells_.end()) {
        return false;
    }
    std::vector<bool> reached(cells_.size(), false);
    std::vector<int> pending{static_cast<int>(first - cells_.begin())};
    reached[static_cast<std::size_t>(pending.back())] = true;
    int count = 1;
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const int x = index % width_;
        const int y = index / width_;
        const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : around) {
            const int next = ny * width_ + nx;
            // The bounds test in has must come first, since next may be a wrapped or out-of-range
            // index.
            if (has(nx, ny) && !reached[static_cast<std::size_t>(next)]) {
                // Marking on push, not on pop, keeps a cell from being queued and counted twice.
                reached[static_cast<std::size_t>(next)] = true;
                ++count;
                pending.push_back(next);
            }
        }
    }
    return count == cellCount();
}

QelPuzzleShapeMask QelPuzzleShapeMask::trimmed() const {
    // The limits start inverted so the first cell found sets all four; maxX stays -1 when there is
    // none.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (has(x, y)) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    QelPuzzleShapeMask result(maxX - minX + 1, maxY - minY + 1);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            result.set(x - minX, y - minY, at(x, y));
        }
    }
    return result;
}
