// The content rules every shipped stage obeys: catalogue size, difficulty ranges and the screen room
// a stage may take. Shared by the stage generator and the stage checker.
#pragma once

#include <string>

struct QelPuzzlePieceRange {
    int minimum = 0;
    int maximum = 0;
};

class QelPuzzleStageRules {
public:
    static constexpr int levelCount = 12;
    static constexpr int maxColumns = 9;  // the board is laid out for nine tiles across
    static constexpr int maxColours = 14; // piece colour codes 0..13
    static constexpr int minPieceCells = 2;
    static constexpr int firstLevelWithPreCovered = 4;

    // 50 stages in levels 1, 2 and 12, 100 in levels 3..11, 0 outside 1..12.
    static int stageCount(int level);

    // Pieces a stage of `level` may have; both 0 outside 1..12.
    static QelPuzzlePieceRange pieceRange(int level);

    // Straight bars (pieces one cell thick, dominoes included) a stage of `pieces` pieces may hold.
    static int maxBars(int pieces);

    // Path of a stage file below the asset root: "res/LevelFile/Set1/level_L-S.json".
    static std::string stagePath(int level, int stage);

    // --- Screen room (points of the design space; see the .cpp for the derivation) ---

    // Rows the board may have so that board and tray share a 20:9 phone's visible area.
    static constexpr int maxRows = 9;

    // Height of the tray left below a board of `rows` rows.
    static double trayHeight(int rows);

    // Tray room one piece takes when packed at tray scale with the minimum spacing: its bounding box
    // of `columns` x `rows` cells.
    static double pieceFootprint(int columns, int rows);

    // Whether a piece of that bounding box can be placed in the tray of a board of `boardRows` rows.
    static bool pieceFitsTray(int columns, int rows, int boardRows);

    // The most footprint all pieces of a stage may take together under a board of `rows` rows.
    static double trayBudget(int rows);
};
