// Verifies one stage against the content rules, reading it the way the game does.
#pragma once

#include "src/levels/QelPuzzleLevelDetails.h"
#include "tools/stagecheck/QelPuzzlePolyomino.h"
#include "tools/stagecheck/QelPuzzleTilingSolver.h"

#include <map>
#include <string>
#include <vector>

// What is wrong with a stage, in the order the checks run (the first failing check is reported).
enum class QelPuzzleStageFault {
    none,
    missingFile,
    notParsed,          // not JSON, not rows of strings, or refused by the game's reader
    raggedRows,
    tooWide,
    tooTall,
    emptyEdge,          // a first or last row or column without cells shifts the board off centre
    unknownCode,        // a code outside 0..15
    shapeSplit,         // the cells do not form one shape
    disconnectedColour,
    pieceTooSmall,
    pieceCount,
    preCoveredTooEarly,
    duplicateShape,
    tooManyBars,
    trayOverfull,
    tutorial,           // the first stage of the first level breaks a tutorial rule
    severalTilings,     // the pieces fill the shape in more than one way
    searchTooLong,      // the tiling search reached its step limit
};

struct QelPuzzleStageSummary {
    int pieces = 0;
    int cells = 0;       // cells of the shape, pre-covered ones included
    int preCovered = 0;
    int rows = 0;
    int columns = 0;
};

struct QelPuzzleStageReport {
    QelPuzzleStageFault fault = QelPuzzleStageFault::none;
    std::string reason;  // empty when the stage passes
    QelPuzzleStageSummary summary;  // filled once the stage could be read
    QelPuzzleTilingReport tiling;   // filled once every other check passed

    bool passed() const { return fault == QelPuzzleStageFault::none; }
};

struct QelPuzzleStageOutcome {
    int level = 0;
    int stage = 0;
    QelPuzzleStageReport report;
};

class QelPuzzleStageChecker {
public:
    // Every stage of every level, in catalogue order.
    static std::vector<QelPuzzleStageOutcome> checkCatalogue(const std::string& assetsDir);

    // Reads assetsDir + "/" + QelPuzzleStageRules::stagePath(level, stage) and checks its text.
    static QelPuzzleStageReport checkStageFile(const std::string& assetsDir, int level, int stage);

    // Checks the file's layout (rows of strings of equal length), converts it with the game's
    // reader, then checks the record.
    static QelPuzzleStageReport checkStageText(const std::string& text, int level, int stage,
                                               int tilingLimit = QelPuzzleTilingSolver::tilingLimit);

    // The rules over a record: size, one shape, one connected piece per colour, piece count and
    // shapes for the level, tray room, the tutorial rules for stage 1-1, and last, the dearest,
    // exactly one way to fill the shape (stage 1-1 excepted: the tutorial takes a drop only on the
    // piece's own cells, so its player cannot take another way). The tiling search counts up to
    // `tilingLimit` tilings; 2 is enough to tell whether a stage has one.
    static QelPuzzleStageReport checkStageDetails(const QelPuzzleLevelDetails& details, int level, int stage,
                                                  int tilingLimit = QelPuzzleTilingSolver::tilingLimit);

    // The cells of every code of the record except CELL_NONE, code 14 (pre-covered) included.
    static std::map<int, QelPuzzleCellSet> cellsByCode(const QelPuzzleLevelDetails& details);

    static const char* faultName(QelPuzzleStageFault fault);
};
