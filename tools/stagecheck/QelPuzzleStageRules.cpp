// Catalogue size, difficulty ranges and the tray-room arithmetic behind the stage size bounds.
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>
#include <array>

// Screen room, worked out for the narrowest screen the game is laid out for: a 20:9 phone whose
// visible area, after the 640 x 1024 design is scaled to cover the frame, is 472 x 1024 points.
//
// Cell:  nine tiles fill 99 % of the visible width, so a cell is W = 0.99 * 472 / 9 = 51.92 points
//        (a smaller tile image only makes everything smaller, which can only help).
// Board: its top edge is fixed at 89 % of the visible height (911.36) and it grows downwards, one W
//        a row; nine columns take 467.3 of the 472 points, so width is never the problem.
// Tray:  from 12 % of the visible height (122.88) up to 6 points below the board, so its height is
//        911.36 - 6 - 122.88 - rows * W = 782.48 - 51.92 * rows; its width is 96 % of 472 = 453.12.
//        Pieces lie in it at scale 0.6 (a tray cell is 31.15 points) with at least 1 point of
//        spacing added to each side length.
// Hint:  a board that reaches the top right corner pushes the hint button into the tray's lower right
//        corner; the button is assumed to be at most 84 points square, and the packer keeps about
//        1.1 times that free (92.4 x 92.4). The budget always reserves it.
// Rows:  the tray vanishes at 15 rows and has no room for a three-row piece beside the hint corner
//        past 11. 9 rows keeps the board no taller than its widest (a 9 x 9 square at most) and the
//        tray at 315 points, ten tray cells; each further row would take a sixth of that. Within the
//        bound, what decides whether a stage fits is the budget below, so stages with many pieces
//        use fewer rows.
// Budget: best-area-fit rectangle packing without rotation typically fills 75-90 % of a bin with
//        small rectangles; the pieces' footprints may take 55 % of the free tray area, which leaves
//        room for awkward mixes and for the packer's own spacing growth, so the pieces lie in the
//        tray at full tray scale instead of being shrunk.
namespace {

constexpr double visibleWidth = 472.0;
constexpr double visibleHeight = 1024.0;
constexpr double cellSize = 0.99 * visibleWidth / 9.0;
constexpr double boardTop = 0.89 * visibleHeight;
constexpr double trayBottom = 0.12 * visibleHeight;
constexpr double boardTrayGap = 6.0;
constexpr double trayWidth = 0.96 * visibleWidth;
constexpr double trayScale = 0.6;
constexpr double packingSpacing = 1.0;
constexpr double hintReserve = 1.1 * 84.0;
constexpr double trayFill = 0.55;

}  // namespace

int QelPuzzleStageRules::stageCount(int level) {
    if (level < 1 || level > levelCount) {
        return 0;
    }
    return (level <= 2 || level == levelCount) ? 50 : 100;
}

QelPuzzlePieceRange QelPuzzleStageRules::pieceRange(int level) {
    static constexpr std::array<QelPuzzlePieceRange, levelCount> ranges{{
        {3, 5}, {4, 6}, {5, 7}, {5, 8}, {6, 8}, {6, 9},
        {7, 10}, {8, 11}, {9, 11}, {9, 12}, {10, 13}, {12, 14},
    }};
    if (level < 1 || level > levelCount) {
        return {};
    }
    return ranges[static_cast<std::size_t>(level - 1)];
}

int QelPuzzleStageRules::maxBars(int pieces) {
    return std::max(1, pieces / 3);
}

std::string QelPuzzleStageRules::stagePath(int level, int stage) {
    return "res/LevelFile/Set1/level_" + std::to_string(level) + "-" + std::to_string(stage) + ".json";
}

double QelPuzzleStageRules::trayHeight(int rows) {
    return boardTop - boardTrayGap - trayBottom - rows * cellSize;
}

double QelPuzzleStageRules::pieceFootprint(int columns, int rows) {
    const double trayCell = trayScale * cellSize;
    return (columns * trayCell + packingSpacing) * (rows * trayCell + packingSpacing);
}

bool QelPuzzleStageRules::pieceFitsTray(int columns, int rows, int boardRows) {
    const double trayCell = trayScale * cellSize;
    return columns * trayCell + packingSpacing <= trayWidth &&
           rows * trayCell + packingSpacing <= trayHeight(boardRows) - hintReserve;
}

double QelPuzzleStageRules::trayBudget(int rows) {
    const double freeArea = trayWidth * trayHeight(rows) - hintReserve * hintReserve;
    return std::max(0.0, trayFill * freeArea);
}
