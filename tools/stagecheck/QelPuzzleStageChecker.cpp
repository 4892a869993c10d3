// The stage checks, run in a fixed order over one parsed stage.
#include "tools/stagecheck/QelPuzzleStageChecker.h"

#include "src/levels/QelPuzzleLevelFileReader.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Everything the record checks look at, worked out once.
struct StageView {
    // Borrowed, not copied: a view must not outlive the record it was built from.
    const QelPuzzleLevelDetails& details;
    int level;
    int stage;
    int rows;
    int columns;
    // Pre-covered cells are kept out of this map. Its order makes the checks visit colours by
    // ascending code, so the lowest offending colour is the one reported.
    std::map<int, QelPuzzleCellSet> pieces;  // colour code -> cells
    // The cells coded CELL_EMPTY. They belong to the shape but to no piece.
    QelPuzzleCellSet preCovered;
    QelPuzzleCellSet shape;                  // every cell that is not CELL_NONE
};

// Cells are stored 0-based and printed 1-based, so the cell at x 0, y 2 reads "1,3": column first,
// then the row counted from the bottom.
std::string describe(int code, const QelPuzzleCellSet& cells) {
    std::ostringstream text;
    text << "colour " << code << " (" << cells.size() << " cells at";
    for (const QelPuzzleGridPoint& p : cells) {
        text << " " << p.x + 1 << "," << p.y + 1;
    }
    text << ")";
    return text.str();
}

// Each check answers an empty text when the stage passes it, else the reason.
using StageCheck = std::string (*)(const StageView&);

// Coordinates are worked out from a cell's index and the column count, so later checks depend on a
// full grid: 5 rows of 4 columns need exactly 20 cells. Both factors are widened before the
// multiplication, which keeps the product out of int.
std::string checkGrid(const StageView& v) {
    if (v.details.cells.size() != static_cast<std::size_t>(v.rows) * static_cast<std::size_t>(v.columns)) {
        return std::to_string(v.details.cells.size()) + " cells do not fill " + std::to_string(v.rows) + " rows of " +
               std::to_string(v.columns);
    }
    return {};
}

// The limit itself passes; only a wider stage is refused. The same holds for the rows in
// checkHeight.
std::string checkWidth(const StageView& v) {
    if (v.columns > QelPuzzleStageRules::maxColumns) {
        return std::to_string(v.columns) + " columns, at most " +
               std::to_string(QelPuzzleStageRules::maxColumns) + " fit across the screen";
    }
    return {};
}

std::string checkHeight(const StageView& v) {
    if (v.rows > QelPuzzleStageRules::maxRows) {
        return std::to_string(v.rows) + " rows, at most " + std::to_string(QelPuzzleStageRules::maxRows) +
               " leave room for the tray";
    }
    return {};
}

// Looks for unused margins: each side of the grid must be touched by some cell, pre-covered ones
// included. One cell can serve two sides, as 0,0 does for bottom and left, and in a stage of one
// row every cell touches both top and bottom. The empty shape gets its own reason ahead of the
// loop.
std::string checkEdges(const StageView& v) {
    if (v.shape.empty()) {
        return "no cells";
    }
    bool bottom = false, top = false, left = false, right = false;
    for (const QelPuzzleGridPoint& p : v.shape) {
        bottom = bottom || p.y == 0;
        top = top || p.y == v.rows - 1;
        left = left || p.x == 0;
        right = right || p.x == v.columns - 1;
    }
    if (!(bottom && top && left && right)) {
        return "an outer row or column holds no cell";
    }
    return {};
}

// Goes over the raw grid and relies on the numeric order of the enum: everything from CELL_VIOLET
// to CELL_NONE, both included, is accepted.
std::string checkCodes(const StageView& v) {
    for (const enumCellType code : v.details.cells) {
        if (code < CELL_VIOLET || code > CELL_NONE) {
            return "code " + std::to_string(static_cast<int>(code)) + " is no colour";
        }
    }
    return {};
}

// Pre-covered cells count as part of the shape, so two groups of pieces joined only through them
// still pass. An empty shape would fail here too, but checkEdges has already reported it.
std::string checkOneShape(const StageView& v) {
    return QelPuzzlePolyomino::isConnected(v.shape) ? std::string() : "the cells form more than one shape";
}

// Only colours are tested; pre-covered cells may lie apart from each other.
std::string checkPieceConnected(const StageView& v) {
    for (const auto& [code, cells] : v.pieces) {
        if (!QelPuzzlePolyomino::isConnected(cells)) {
            return describe(code, cells) + " is not one piece";
        }
    }
    return {};
}

// Pre-covered cells are not in the map, so a single one is not held to the minimum.
std::string checkPieceSize(const StageView& v) {
    for (const auto& [code, cells] : v.pieces) {
        if (static_cast<int>(cells.size()) < QelPuzzleStageRules::minPieceCells) {
            return describe(code, cells) + " is smaller than " +
                   std::to_string(QelPuzzleStageRules::minPieceCells) + " cells";
        }
    }
    return {};
}

// Counts colours, which equals counting pieces because checkPieceConnected has already passed.
// Both ends of the range are allowed.
std::string checkPieceCount(const StageView& v) {
    const QelPuzzlePieceRange range = QelPuzzleStageRules::pieceRange(v.level);
    const int count = static_cast<int>(v.pieces.size());
    if (count < range.minimum || count > range.maximum) {
        return std::to_string(count) + " pieces, level " + std::to_string(v.level) + " has " +
               std::to_string(range.minimum) + " to " + std::to_string(range.maximum);
    }
    return {};
}

// From the first permitted level on, this check accepts any number of pre-covered cells.
std::string checkPreCovered(const StageView& v) {
    if (!v.preCovered.empty() && v.level < QelPuzzleStageRules::firstLevelWithPreCovered) {
        return std::to_string(v.preCovered.size()) + " pre-covered cells before level " +
               std::to_string(QelPuzzleStageRules::firstLevelWithPreCovered);
    }
    return {};
}

// Bars at 0,0 1,0 2,0 and at 1,2 2,2 3,2 both shift to 0,0 1,0 2,0 and so clash. A turned or
// mirrored copy counts as a different shape here; only checkTutorial is stricter.
std::string checkDistinctShapes(const StageView& v) {
    std::map<QelPuzzleCellSet, int> seen;
    for (const auto& [code, cells] : v.pieces) {
        // When the shape is already present, emplace leaves the map alone and returns the existing
        // entry, which supplies the first colour for the message.
        const auto [place, fresh] = seen.emplace(QelPuzzlePolyomino::translationShape(cells), code);
        if (!fresh) {
            return "colours " + std::to_string(place->second) + " and " + std::to_string(code) +
                   " have the same shape";
        }
    }
    return {};
}

std::string checkBars(const StageView& v) {
    const auto bars = std::count_if(v.pieces.begin(), v.pieces.end(),
                                    [](const auto& piece) { return QelPuzzlePolyomino::isBar(piece.second); });
    // The allowance depends on how many pieces the stage has, so adding or removing a piece can
    // change the verdict on the same bars.
    const int allowed = QelPuzzleStageRules::maxBars(static_cast<int>(v.pieces.size()));
    if (bars > allowed) {
        return std::to_string(bars) + " straight bars among " + std::to_string(v.pieces.size()) +
               " pieces, at most " + std::to_string(allowed);
    }
    return {};
}

// Two tests: each piece must fit the tray by itself, then all footprints together must stay within
// the budget. Both go by bounding boxes, so an L of three cells counts as 2 by 2. The row count
// matters to both, as the tray lies under the grid.
std::string checkTrayRoom(const StageView& v) {
    double footprint = 0.0;
    for (const auto& [code, cells] : v.pieces) {
        const int w = QelPuzzlePolyomino::width(cells);
        const int h = QelPuzzlePolyomino::height(cells);
        if (!QelPuzzleStageRules::pieceFitsTray(w, h, v.rows)) {
            return describe(code, cells) + " does not fit the tray under " + std::to_string(v.rows) + " rows";
        }
        footprint += QelPuzzleStageRules::pieceFootprint(w, h);
    }
    const double budget = QelPuzzleStageRules::trayBudget(v.rows);
    if (footprint > budget) {
        // The comparison uses the exact values and only the message drops the fractions, so an
        // excess of less than one point can print two equal figures.
        return "pieces take " + std::to_string(static_cast<int>(footprint)) + " square points of tray, " +
               std::to_string(static_cast<int>(budget)) + " are available under " + std::to_string(v.rows) +
               " rows";
    }
    return {};
}

// The tutorial hints the two lowest colours and leaves the rest to the player, so the first stage
// needs colours 0 and 1, at least one more piece, few pieces, and no two that are the same piece turned.
std::string checkTutorial(const StageView& v) {
    // Every stage but the first of level 1 passes at once, which lets this check sit in the common
    // table.
    if (v.level != 1 || v.stage != 1) {
        return {};
    }
    if (v.pieces.size() < 3 || v.pieces.size() > 4) {
        return "the tutorial stage has " + std::to_string(v.pieces.size()) + " pieces, it needs 3 or 4";
    }
    if (!v.pieces.contains(CELL_VIOLET) || !v.pieces.contains(CELL_YELLOW)) {
        return "the tutorial stage lacks colour 0 or 1";
    }
    if (!v.preCovered.empty()) {
        return "the tutorial stage has pre-covered cells";
    }
    // Compares free shapes, so two L pieces that differ only by a quarter turn pass
    // checkDistinctShapes and are refused here.
    std::map<QelPuzzleCellSet, int> seen;
    for (const auto& [code, cells] : v.pieces) {
        const auto [place, fresh] = seen.emplace(QelPuzzlePolyomino::freeShape(cells), code);
        if (!fresh) {
            return "tutorial colours " + std::to_string(place->second) + " and " + std::to_string(code) +
                   " are the same piece turned or mirrored";
        }
    }
    return {};
}

// Ties a check to the fault it stands for, so the check itself returns only text. A new check
// needs a function and a table row placed after the checks it relies on.
struct RecordCheck {
    QelPuzzleStageFault fault;
    StageCheck check;
};

// Order matters: later checks rely on the earlier ones (codes in range before pieces are formed,
// pieces connected before their shapes are compared).
const RecordCheck recordChecks[] = {
    {QelPuzzleStageFault::raggedRows, checkGrid},
    {QelPuzzleStageFault::tooWide, checkWidth},
    {QelPuzzleStageFault::tooTall, checkHeight},
    {QelPuzzleStageFault::emptyEdge, checkEdges},
    {QelPuzzleStageFault::unknownCode, checkCodes},
    {QelPuzzleStageFault::shapeSplit, checkOneShape},
    {QelPuzzleStageFault::disconnectedColour, checkPieceConnected},
    {QelPuzzleStageFault::pieceTooSmall, checkPieceSize},
    {QelPuzzleStageFault::pieceCount, checkPieceCount},
    {QelPuzzleStageFault::preCoveredTooEarly, checkPreCovered},
    {QelPuzzleStageFault::duplicateShape, checkDistinctShapes},
    {QelPuzzleStageFault::tooManyBars, checkBars},
    {QelPuzzleStageFault::trayOverfull, checkTrayRoom},
    {QelPuzzleStageFault::tutorial, checkTutorial},
};

// For failures met before there is a record to check; the summary and tiling of the report keep
// their defaults.
QelPuzzleStageReport fail(QelPuzzleStageFault fault, std::string reason) {
    QelPuzzleStageReport report;
    report.fault = fault;
    report.reason = std::move(reason);
    return report;
}

}  // namespace

// Turns the flat cell list into grid points: with 4 columns, index 6 becomes x 2, y 1. CELL_NONE
// is left out, while CELL_EMPTY keeps an entry of its own that callers must tell apart from the
// colours.
std::map<int, QelPuzzleCellSet> QelPuzzleStageChecker::cellsByCode(const QelPuzzleLevelDetails& details) {
    std::map<int, QelPuzzleCellSet> byCode;
    const int columns = static_cast<int>(details.columnCount);
    // Guards the division and remainder below against a column count of zero. The empty result
    // then fails in checkGrid or checkEdges.
    if (columns <= 0) {
        return byCode;
    }
    for (std::size_t i = 0; i < details.cells.size(); ++i) {
        const enumCellType code = details.cells[i];
        if (code != CELL_NONE) {
            const int index = static_cast<int>(i);
            byCode[code].push_back({index % columns, index / columns});
        }
    }
    return byCode;
}

// Splits the record into pieces, pre-covered cells and shape, runs the table of checks, and starts
// the tiling search only when all of them pass. The first failure decides the report, so a stage
// with several faults shows one at a time.
QelPuzzleStageReport QelPuzzleStageChecker::checkStageDetails(const QelPuzzleLevelDetails& details,
                                                              int level, int stage, int tilingLimit) {
    StageView view{details, level, stage, static_cast<int>(details.rowCount),
                   static_cast<int>(details.columnCount), {}, {}, {}};
    for (auto& [code, cells] : cellsByCode(details)) {
        // Done before the codes are told apart, so the shape takes in pre-covered cells as well as
        // pieces.
        view.shape.insert(view.shape.end(), cells.begin(), cells.end());
        if (code == CELL_EMPTY) {
            view.preCovered = cells;
        } else {
            view.pieces.emplace(code, cells);
        }
    }

    QelPuzzleStageReport report;
    // Filled before the checks so that a refused stage still carries its figures. Four pieces of 5
    // cells with 2 pre-covered cells give 4 pieces, 22 shape cells and 2 pre-covered.
    report.summary = {static_cast<int>(view.pieces.size()), static_cast<int>(view.shape.size()),
                      static_cast<int>(view.preCovered.size()), view.rows, view.columns};
    for (const RecordCheck& entry : recordChecks) {
        std::string reason = entry.check(view);
        if (!reason.empty()) {
            report.fault = entry.fault;
            report.reason = std::move(reason);
            return report;
        }
    }

    report.tiling = QelPuzzleTilingSolver::solve(QelPuzzleTilingSolver::problemOf(details), tilingLimit);
    // Tested before the count, because a search that stopped early has not settled how many
    // tilings there are. The first stage of level 1 may have several tilings, but its search must
    // still finish.
    if (!report.tiling.solved) {
        report.fault = QelPuzzleStageFault::searchTooLong;
        report.reason = "the tiling search stopped after " + std::to_string(report.tiling.steps) + " steps";
    } else if (report.tiling.tilings != 1 && !(level == 1 && stage == 1)) {
        report.fault = QelPuzzleStageFault::severalTilings;
        // A count that reaches the limit is only a lower bound: with a limit of 2, a count of 2
        // reads "2 or more".
        report.reason = std::to_string(report.tiling.tilings) +
                        (report.tiling.tilings >= tilingLimit ? " or more" : "") + " ways to fill the shape";
    }
    return report;
}

// Checks the JSON layout itself first, so that a failure can name the row, then hands the same
// text to the game's reader. A stage passes only if both accept it.
QelPuzzleStageReport QelPuzzleStageChecker::checkStageText(const std::string& text, int level, int stage,
                                                           int tilingLimit) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        return fail(QelPuzzleStageFault::notParsed, "not JSON");
    }
    // Emptiness has to be ruled out here because the next step reads the first row.
    if (!document.IsArray() || document.Empty()) {
        return fail(QelPuzzleStageFault::notParsed, "the root is not a non-empty array of rows");
    }
    // A first row that is no array gives width 0, which is never compared: the loop starts at that
    // same row and refuses it.
    const rapidjson::SizeType width = document[0].IsArray() ? document[0].Size() : 0;
    for (rapidjson::SizeType r = 0; r < document.Size(); ++r) {
        const rapidjson::Value& row = document[r];
        // The array test must come first, since Begin and End may only be called on an array. Row
        // numbers in the reasons start at 1.
        if (!row.IsArray() || !std::all_of(row.Begin(), row.End(), [](const auto& e) { return e.IsString(); })) {
            return fail(QelPuzzleStageFault::notParsed, "row " + std::to_string(r + 1) + " is not an array of strings");
        }
        // Catches uneven rows while they are still separate; in the flat record checkGrid can
        // compare only the total number of cells.
        if (row.Size() != width) {
            return fail(QelPuzzleStageFault::raggedRows, "row " + std::to_string(r + 1) + " has " +
                                                             std::to_string(row.Size()) + " entries, the first has " +
                                                             std::to_string(width));
        }
    }

    const std::optional<QelPuzzleLevelDetails> details =
        QelPuzzleLevelFileReader::convertLevelText(text, QelPuzzleStageRules::stagePath(level, stage));
    if (!details) {
        return fail(QelPuzzleStageFault::notParsed, "the game's reader refuses it");
    }
    return checkStageDetails(*details, level, stage, tilingLimit);
}

// Passes no tiling limit, so the default declared for checkStageText applies. A file that cannot
// be opened becomes a report like any other fault.
QelPuzzleStageReport QelPuzzleStageChecker::checkStageFile(const std::string& assetsDir, int level, int stage) {
    const std::string path = assetsDir + "/" + QelPuzzleStageRules::stagePath(level, stage);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(QelPuzzleStageFault::missingFile, path + " cannot be opened");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser rejects, so it is reported as not
    // JSON.
    text << in.rdbuf();
    return checkStageText(text.str(), level, stage);
}

// Returns one outcome per expected stage in play order, passed or failed; a bad stage does not end
// the walk. The stages come from the rules, not from a directory listing, so an absent file shows
// up as a fault and a surplus one goes unnoticed.
std::vector<QelPuzzleStageOutcome> QelPuzzleStageChecker::checkCatalogue(const std::string& assetsDir) {
    std::vector<QelPuzzleStageOutcome> outcomes;
    for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
        for (int stage = 1; stage <= QelPuzzleStageRules::stageCount(level); ++stage) {
            outcomes.push_back({level, stage, checkStageFile(assetsDir, level, stage)});
        }
    }
    return outcomes;
}

// The names are string literals, so the caller may keep the pointer and must not free it. The
// switch has no default, which lets compilers warn about an enumerator without a case; the last
// return serves values outside the enum.
const char* QelPuzzleStageChecker::faultName(QelPuzzleStageFault fault) {
    switch (fault) {
    case QelPuzzleStageFault::none: return "none";
    case QelPuzzleStageFault::missingFile: return "missing file";
    case QelPuzzleStageFault::notParsed: return "not parsed";
    case QelPuzzleStageFault::raggedRows: return "ragged rows";
    case QelPuzzleStageFault::tooWide: return "too wide";
    case QelPuzzleStageFault::tooTall: return "too tall";
    case QelPuzzleStageFault::emptyEdge: return "empty edge";
    case QelPuzzleStageFault::unknownCode: return "unknown code";
    case QelPuzzleStageFault::shapeSplit: return "shape split";
    case QelPuzzleStageFault::disconnectedColour: return "disconnected colour";
    case QelPuzzleStageFault::pieceTooSmall: return "piece too small";
    case QelPuzzleStageFault::pieceCount: return "piece count";
    case QelPuzzleStageFault::preCoveredTooEarly: return "pre-covered too early";
    case QelPuzzleStageFault::duplicateShape: return "duplicate shape";
    case QelPuzzleStageFault::tooManyBars: return "too many bars";
    case QelPuzzleStageFault::trayOverfull: return "tray overfull";
    case QelPuzzleStageFault::tutorial: return "tutorial";
    case QelPuzzleStageFault::severalTilings: return "several tilings";
    case QelPuzzleStageFault::searchTooLong: return "search too long";
    }
    return "unknown";
}
