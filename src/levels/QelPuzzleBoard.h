// The board's rules as plain data: the answer grid, what covers each cell, the hint marks and the
// hint list, and the moves that change them (place a piece, vacate it, start a hint).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "src/levels/QelPuzzleLevelDetails.h"

// Grid positions count from 1: column from the left, row from the bottom, as in the stage record.
// The cells are kept in the order the board shows them: rows from the bottom up, within a row from
// left to right. Each colour has exactly one piece, so the cells a colour covers are the cells its
// piece holds. There is no geometry here: the answer layer turns a dragged piece into the grid
// positions under its cells and asks the board what a drop there comes to.
class QelPuzzleBoard {
public:
    struct GridPoint {
        int column = 0;
        int row = 0;
        bool operator==(const GridPoint&) const = default;
    };
    // Names no cell of any shape: where a piece cell lies over no cell.
    static constexpr GridPoint kNoCell{0, 0};

    struct Cell {
        GridPoint at;
        // The colour that belongs here.
        enumCellType answer = CELL_NONE;
        // The colour covering the cell (CELL_EMPTY for a cell covered from the start), CELL_NONE
        // while it is free.
        enumCellType occupant = CELL_NONE;
        // Covered by its own colour. Never set on a free cell; showing a hint clears it on the covered
        // cells of the hinted colour, so that they count again when next covered or vacated.
        bool correct = false;
        // A hint overlay was shown for the cell; it stays marked for the rest of the stage.
        bool hinted = false;
        bool occupied() const { return occupant != CELL_NONE; }
    };

    // Normal play keeps any drop that fits; the tutorial keeps only a drop on the piece's own cells.
    enum class Rule { AnyFit, OwnCellsOnly };

    // What a drop of a piece comes to.
    struct Placement {
        // Every piece cell lies on a cell of the shape that is free or the piece's own: the cells
        // are booked for the piece.
        bool fits = false;
        // It fits, on cells of the piece's own colour.
        bool correct = false;
        // The piece stays: it fits, and is correct where the rule asks for that.
        bool accepted = false;
        // It fits and, booked, covers every cell of the shape: the stage is solved, wherever each
        // piece lies (also when this drop itself is not accepted).
        bool solved = false;
        bool operator==(const Placement&) const = default;
    };

    // A board without cells.
    QelPuzzleBoard() = default;
    // Every cell of the stage that is not CELL_NONE; CELL_EMPTY cells start covered. The hint list
    // holds every colour of the shape (CELL_EMPTY included), ascending; no hint is pending.
    explicit QelPuzzleBoard(const QelPuzzleLevelDetails& level);

    // --- the shape ------------------------------------------------------------------------------
    const std::vector<Cell>& cells() const { return cells_; }
    // The position of `at` in cells(), or nothing when no cell lies there.
    std::optional<std::size_t> indexOf(GridPoint at) const;
    // The bounding box of the shape. A shape without cells has the box's starting values, a
    // minimum of 1000 and a maximum of 0.
    int minColumn() const { return minColumn_; }
    int maxColumn() const { return maxColumn_; }
    int minRow() const { return minRow_; }
    int maxRow() const { return maxRow_; }
    // The cells a colour covers, in board order.
    std::vector<std::size_t> cellsCoveredBy(enumCellType colour) const;

    // --- placing --------------------------------------------------------------------------------
    // What place() would answer, changing nothing: the drag feedback asks this, so it can never
    // disagree with the drop. `targets` holds, for each cell of the piece, the grid position under
    // it (kNoCell where it lies over no cell).
    Placement judge(enumCellType colour, const std::vector<GridPoint>& targets, Rule rule) const;
    // A drop of the piece of `colour`. When it fits, the piece's former cells are vacated and the
    // targets booked; a correct drop takes the colour off the hint list. When it does not fit,
    // nothing is booked, but the cells before the first misfit are vacated (a piece overlapping its
    // own place loses those until it is put back, which a refused piece always is).
    Placement place(enumCellType colour, const std::vector<GridPoint>& targets, Rule rule);
    // The piece of `colour` leaves the board: every cell it covers is vacated.
    void vacate(enumCellType colour);
    // Every cell of the shape is covered (also true for a shape without cells).
    bool isSolved() const;

    // --- hints ------------------------------------------------------------------------------------
    // The colours that may still be hinted, ascending, without duplicates.
    const std::vector<enumCellType>& getAllHintCellType() const { return allHintCellType_; }
    // The first of them, or CELL_NONE.
    enumCellType getNextHint() const;
    // A hint starts for the first colour of the list: it is pending, the colour leaves the list for
    // good and its cells are marked and counted. Nothing without a colour left.
    void initHint();
    // Puts a colour back in the hint list in its sorted place; nothing when it is there.
    void addForHintArray(enumCellType colour);
    // True while no hint is pending. Set again when a hinted colour's cells are all covered by it.
    bool getCorrectPlacement() const { return correctPlacement_; }
    void setCorrectPlacement(bool value) { correctPlacement_ = value; }
    // The hinted cells of a colour not yet covered by it (0 for a colour never hinted).
    int getHintCellCount(enumCellType colour) const;
    // The colour's overlays blink: from its hint until its cells are all covered by it, and again
    // once one of them is vacated.
    bool isHintShown(enumCellType colour) const;
    // Every colour hinted so far, ascending.
    std::vector<enumCellType> hintedColours() const;

private:
    struct HintMarks {
        int remaining = 0;
        bool shown = false;
    };

    // The position in `targets` of the first one that is no cell, or a cell covered by another
    // colour; targets.size() when all fit.
    std::size_t firstMisfit(enumCellType colour, const std::vector<GridPoint>& targets) const;
    // indexOf(at) for a point already found to be a cell (by firstMisfit); checked in debug builds.
    std::size_t indexOfCell(GridPoint at) const;
    // One cell covered by `colour` / vacated, with what that tells the hint bookkeeping.
    void setAnswerType(std::size_t cell, enumCellType colour);
    void resetAnswer(std::size_t cell);
    // A hinted cell of `colour` was covered by it; the last one ends the hint.
    void checkHintCount(enumCellType colour);
    // A hinted cell of `colour` was vacated: a hint that had ended blinks again and is recounted.
    void playOldHintAnimation(enumCellType colour);
    // Marks and counts every cell of `colour` and lets its overlays blink.
    void playHintAnimation(enumCellType colour);

    std::vector<Cell> cells_;
    // Over the bounding box, column by column within rows: the cell's position in cells_, or -1.
    std::vector<int> cellIndex_;
    int minColumn_ = 1000;
    int maxColumn_ = 0;
    int minRow_ = 1000;
    int maxRow_ = 0;
    std::vector<enumCellType> allHintCellType_;
    bool correctPlacement_ = true;
    std::map<enumCellType, HintMarks> hints_;
};
