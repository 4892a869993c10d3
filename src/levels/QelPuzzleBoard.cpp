// The board's rules: booking and vacating cells, the drop verdict, and the hint bookkeeping.
#include "src/levels/QelPuzzleBoard.h"

#include <algorithm>
#include <cassert>

QelPuzzleBoard::QelPuzzleBoard(const QelPuzzleLevelDetails& level) {
    const auto columns = static_cast<int>(level.columnCount);
    const auto rows = static_cast<int>(level.rowCount);
    // The first scan finds just the bounding box, because the index table below cannot be sized
    // without it.
    for (int x = 1; x <= columns; ++x) {
        for (int y = 1; y <= rows; ++y) {
            if (level.cellTypeAt(x, y) != CELL_NONE) {
                minColumn_ = std::min(minColumn_, x);
                maxColumn_ = std::max(maxColumn_, x);
                minRow_ = std::min(minRow_, y);
                maxRow_ = std::max(maxRow_, y);
            }
        }
    }
    // With no cells the box stays at minimum 1000 and maximum 0, so indexOf() turns down every
    // point before it touches the empty table.
    if (maxColumn_ < minColumn_) {
        return;
    }
    const int width = maxColumn_ - minColumn_ + 1;
    cellIndex_.assign(static_cast<std::size_t>(width * (maxRow_ - minRow_ + 1)), -1);
    for (int y = minRow_; y <= maxRow_; ++y) {
        for (int x = minColumn_; x <= maxColumn_; ++x) {
            const enumCellType code = level.cellTypeAt(x, y);
            if (code == CELL_NONE) {
                continue;
            }
            // The size is read before the push, so it is the position the new cell will get. With
            // columns 2 to 4 and rows 1 to 2, the cell at column 3, row 2 goes to slot 1 * 3 + 1 =
            // 4.
            cellIndex_[static_cast<std::size_t>((y - minRow_) * width + (x - minColumn_))] =
                static_cast<int>(cells_.size());
            Cell cell;
            cell.at = {x, y};
            cell.answer = code;
            if (code == CELL_EMPTY) {
                // Being occupied from the start, such a cell refuses pieces of other colours and
                // does not hold up isSolved().
                cell.occupant = CELL_EMPTY;
                cell.correct = true;
            }
            cells_.push_back(cell);
            if (std::find(allHintCellType_.begin(), allHintCellType_.end(), code) == allHintCellType_.end()) {
                allHintCellType_.push_back(code);
            }
        }
    }
    // addForHintArray() searches this list by halving, so it has to be in ascending order from
    // here on.
    std::sort(allHintCellType_.begin(), allHintCellType_.end());
}

std::optional<std::size_t> QelPuzzleBoard::indexOf(GridPoint at) const {
    // Without this check a column outside the box would land in a neighbouring row's slot. kNoCell
    // is turned down here too, since real columns and rows start at 1.
    if (at.column < minColumn_ || at.column > maxColumn_ || at.row < minRow_ || at.row > maxRow_) {
        return std::nullopt;
    }
    const int width = maxColumn_ - minColumn_ + 1;
    const int index = cellIndex_[static_cast<std::size_t>((at.row - minRow_) * width + (at.column - minColumn_))];
    return index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index));
}

std::vector<std::size_t> QelPuzzleBoard::cellsCoveredBy(enumCellType colour) const {
    std::vector<std::size_t> covered;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].occupant == colour) {
            covered.push_back(i);
        }
    }
    return covered;
}

// --- placing ------------------------------------------------------------------------------------

std::size_t QelPuzzleBoard::firstMisfit(enumCellType colour, const std::vector<GridPoint>& targets) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::optional<std::size_t> cell = indexOf(targets[i]);
        // Cells the piece holds itself carry its colour, so an overlapping move finds them free.
        if (!cell || (cells_[*cell].occupied() && cells_[*cell].occupant != colour)) {
            return i;
        }
    }
    return targets.size();
}

std::size_t QelPuzzleBoard::indexOfCell(GridPoint at) const {
    const std::optional<std::size_t> cell = indexOf(at);
    assert(cell.has_value() && "the point was found to be a cell");
    return *cell;
}

QelPuzzleBoard::Placement QelPuzzleBoard::judge(enumCellType colour, const std::vector<GridPoint>& targets,
                                                Rule rule) const {
    Placement placement;
    // This must come first: indexOfCell() below relies on every target being a cell.
    if (firstMisfit(colour, targets) < targets.size()) {
        return placement;
    }
    placement.fits = true;
    placement.correct = std::all_of(targets.begin(), targets.end(), [&](const GridPoint& target) {
        return cells_[indexOfCell(target)].answer == colour;
    });
    placement.accepted = placement.correct || rule == Rule::AnyFit;
    // Booked, the piece gives up the cells it covers now and covers the targets.
    placement.solved = std::all_of(cells_.begin(), cells_.end(), [&](const Cell& cell) {
        // The piece's own present cells do not count as covered unless they are targets again. On
        // a board of two cells, moving a one-cell piece from one to the other solves nothing.
        return (cell.occupied() && cell.occupant != colour) ||
               std::find(targets.begin(), targets.end(), cell.at) != targets.end();
    });
    return placement;
}

QelPuzzleBoard::Placement QelPuzzleBoard::place(enumCellType colour, const std::vector<GridPoint>& targets,
                                                Rule rule) {
    // Judged before any cell changes, so the answer is the one judge() gives for the same drop.
    const Placement placement = judge(colour, targets, rule);
    if (!placement.fits) {
        const std::size_t misfit = firstMisfit(colour, targets);
        // These cells are free or hold this colour, so no other piece loses a cell. If the third
        // target is the misfit, the first two are reset, with the hint bookkeeping that
        // resetAnswer() does even for a free cell.
        for (std::size_t i = 0; i < misfit; ++i) {
            resetAnswer(indexOfCell(targets[i]));
        }
        return placement;
    }
    // Vacating has to come before booking, or a move that overlaps the old place would wipe cells
    // just booked.
    vacate(colour);
    for (const GridPoint& target : targets) {
        setAnswerType(indexOfCell(target), colour);
    }
    if (placement.correct) {
        // This follows vacate(), which may have put the colour back in the list while clearing the
        // old cells.
        const auto entry = std::find(allHintCellType_.begin(), allHintCellType_.end(), colour);
        if (entry != allHintCellType_.end()) {
            allHintCellType_.erase(entry);
        }
    }
    return placement;
}

void QelPuzzleBoard::vacate(enumCellType colour) {
    // The loop runs over a list collected beforehand, so clearing occupants does not disturb it.
    for (std::size_t cell : cellsCoveredBy(colour)) {
        resetAnswer(cell);
    }
}

bool QelPuzzleBoard::isSolved() const {
    return std::all_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.occupied(); });
}

void QelPuzzleBoard::setAnswerType(std::size_t index, enumCellType colour) {
    Cell& cell = cells_[index];
    cell.occupant = colour;
    // No reset is needed for a wrong colour: place() books cells that are free by now, and a free
    // cell has this flag false.
    if (colour == cell.answer) {
        cell.correct = true;
    }
    if (cell.hinted && cell.correct) {
        checkHintCount(cell.answer);
    }
}

void QelPuzzleBoard::resetAnswer(std::size_t index) {
    Cell& cell = cells_[index];
    // The bookkeeping goes by the colour that belongs here, not the one leaving. It must run
    // before the cell is cleared below, because it depends on the old correct flag.
    if (cell.hinted) {
        playOldHintAnimation(cell.answer);
    } else {
        addForHintArray(cell.answer);
    }
    // Showing the hint again has just cleared the mark, and counted this cell with all the others;
    // otherwise a correctly covered hinted cell is one more to cover.
    if (cell.hinted && cell.correct) {
        // With three hinted cells and one still to cover, vacating a correct one raises the count
        // from 1 to 2. After an ended hint the recount has already set it to 3, and this step is
        // skipped.
        hints_[cell.answer].remaining += 1;
    }
    cell.occupant = CELL_NONE;
    cell.correct = false;
}

// --- hints ----------------------------------------------------------------------------------------

enumCellType QelPuzzleBoard::getNextHint() const {
    return allHintCellType_.empty() ? CELL_NONE : allHintCellType_.front();
}

void QelPuzzleBoard::initHint() {
    if (allHintCellType_.empty()) {
        return;
    }
    correctPlacement_ = false;
    // The colour is copied out before the erase, which would invalidate a reference to the front
    // element.
    const enumCellType colour = allHintCellType_.front();
    allHintCellType_.erase(allHintCellType_.begin());
    playHintAnimation(colour);
}

void QelPuzzleBoard::addForHintArray(enumCellType colour) {
    const auto place = std::lower_bound(allHintCellType_.begin(), allHintCellType_.end(), colour);
    if (place == allHintCellType_.end() || *place != colour) {
        allHintCellType_.insert(place, colour);
    }
}

int QelPuzzleBoard::getHintCellCount(enumCellType colour) const {
    // A lookup with find adds no entry; an added one would make hintedColours() list a colour that
    // was never hinted.
    const auto entry = hints_.find(colour);
    return entry != hints_.end() ? entry->second.remaining : 0;
}

bool QelPuzzleBoard::isHintShown(enumCellType colour) const {
    const auto entry = hints_.find(colour);
    return entry != hints_.end() && entry->second.shown;
}

std::vector<enumCellType> QelPuzzleBoard::hintedColours() const {
    std::vector<enumCellType> colours;
    for (const auto& [colour, marks] : hints_) {
        colours.push_back(colour);
    }
    return colours;
}

void QelPuzzleBoard::checkHintCount(enumCellType colour) {
    HintMarks& marks = hints_[colour];
    marks.remaining -= 1;
    if (marks.remaining <= 0) {
        // Clearing this lets a later vacated cell start the blinking and the recount through
        // playOldHintAnimation().
        marks.shown = false;
        correctPlacement_ = true;
    }
}

void QelPuzzleBoard::playOldHintAnimation(enumCellType colour) {
    HintMarks& marks = hints_[colour];
    if (marks.shown) {
        return;
    }
    // playHintAnimation() adds to the count, so it has to start from 0. correctPlacement_ is left
    // as it is: blinking again does not make a hint pending.
    marks.remaining = 0;
    playHintAnimation(colour);
}

void QelPuzzleBoard::playHintAnimation(enumCellType colour) {
    HintMarks& marks = hints_[colour];
    for (Cell& cell : cells_) {
        if (cell.answer != colour) {
            continue;
        }
        cell.hinted = true;
        // Covered cells count as well: a colour with four cells starts at 4 even when its piece
        // already lies on some of them.
        marks.remaining += 1;
        // The pieces already lying here are counted again when they are next covered or vacated.
        cell.correct = false;
    }
    marks.shown = true;
}
