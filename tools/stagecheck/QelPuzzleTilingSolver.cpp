// The tiling search over 128-bit cell masks, positions numbered in reading order.
#include "tools/stagecheck/QelPuzzleTilingSolver.h"

#include "tools/stagecheck/QelPuzzleStageChecker.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// A set of up to 128 positions: 0..63 in low, 64..127 in high. Callers must keep positions within
// that range.
struct CellMask {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // Position 70, for example, sets bit 6 of high.
    void set(int position) {
        (position < 64 ? low : high) |= std::uint64_t{1} << (position % 64);
    }
    bool overlaps(const CellMask& other) const { return (low & other.low) != 0 || (high & other.high) != 0; }
    CellMask with(const CellMask& other) const { return {low | other.low, high | other.high}; }
    // The lowest position in `of` that this mask leaves clear; -1 when there is none.
    int firstClearIn(const CellMask& of) const {
        // With low bits 1, 2 and 3 wanted and bit 1 covered, bits 2 and 3 stay open and the answer
        // is 2. The high half matters only when the low half has nothing open.
        const std::uint64_t openLow = of.low & ~low;
        if (openLow != 0) {
            return std::countr_zero(openLow);
        }
        const std::uint64_t openHigh = of.high & ~high;
        return openHigh != 0 ? 64 + std::countr_zero(openHigh) : -1;
    }
};

struct Placement {
    // Index into the problem's pieces, and also the piece's bit in the search's mask of unused
    // pieces. It is not the colour code.
    int piece = 0;
    int id = 0;  // index among all placements, for the used marks
    CellMask cells;
};

// Reading-order numbering of the free cells' bounding box: top row first, left to right.
struct Box {
    int minX = 0, maxY = 0, width = 0, height = 0;

    // Needs at least one cell because it starts from front(). Cells (2,1), (3,1) and (3,4) give
    // minX 2, maxY 4, width 2 and height 4, so (3,1) is row 3, column 1, position 3 * 2 + 1 = 7.
    explicit Box(const QelPuzzleCellSet& cells) {
        int maxX = cells.front().x, minY = cells.front().y;
        minX = maxX;
        maxY = minY;
        for (const QelPuzzleGridPoint& p : cells) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        width = maxX - minX + 1;
        height = maxY - minY + 1;
    }
    int position(int row, int column) const { return row * width + column; }
    int rowOf(const QelPuzzleGridPoint& p) const { return maxY - p.y; }
    int columnOf(const QelPuzzleGridPoint& p) const { return p.x - minX; }
};

// Depth-first count of exact covers. Each level fills the lowest open position, and any placement
// covering it must have it as its own first cell, so one list per position is enough and no tiling
// is reached twice through a different order.
class Search {
public:
    // The limit is forced into 1..tilingLimit, so a caller passing 0 still gets a search for one
    // tiling.
    Search(std::vector<std::vector<Placement>> byFirstCell, CellMask freeCells, int placements, int limit)
        : byFirstCell_(std::move(byFirstCell)), free_(freeCells), used_(static_cast<std::size_t>(placements), false),
          limit_(std::clamp(limit, 1, QelPuzzleTilingSolver::tilingLimit)) {}

    void run(std::uint64_t allPieces) { descend({}, allPieces); }

    int tilings() const { return tilings_; }
    long long steps() const { return steps_; }
    bool cut() const { return cut_; }
    int usedPlacements() const { return static_cast<int>(std::count(used_.begin(), used_.end(), true)); }

private:
    // Both arguments describe the current branch only, so backtracking needs no undo beyond path_.
    void descend(const CellMask& covered, std::uint64_t unused) {
        const int first = covered.firstClearIn(free_);
        if (first < 0) {
            // A full cover with a piece left over is not counted. For a counted one, the
            // placements on the path are marked as used.
            if (unused == 0) {
                ++tilings_;
                for (const int id : path_) {
                    used_[static_cast<std::size_t>(id)] = true;
                }
            }
            return;
        }
        for (const Placement& placement : byFirstCell_[static_cast<std::size_t>(first)]) {
            // Tested on each pass of the loop, so the callers higher up also stop once a deeper
            // call has reached the limit or been cut.
            if (tilings_ >= limit_ || cut_) {
                return;
            }
            if ((unused >> placement.piece & 1) == 0 || placement.cells.overlaps(covered)) {
                continue;
            }
            // Tested before counting, so steps_ never goes beyond stepLimit.
            if (steps_ >= QelPuzzleTilingSolver::stepLimit) {
                cut_ = true;
                return;
            }
            ++steps_;
            path_.push_back(placement.id);
            descend(covered.with(placement.cells), unused & ~(std::uint64_t{1} << placement.piece));
            path_.pop_back();
        }
    }

    std::vector<std::vector<Placement>> byFirstCell_;
    CellMask free_;
    std::vector<bool> used_;
    std::vector<int> path_;
    int limit_;
    int tilings_ = 0;
    long long steps_ = 0;
    bool cut_ = false;
};

}  // namespace

// Pre-covered cells are neither free nor a piece, so the search treats them like holes. Pieces
// follow ascending colour code: codes 0, 2 and 5 become pieces 0, 1 and 2.
QelPuzzleTilingProblem QelPuzzleTilingSolver::problemOf(const QelPuzzleLevelDetails& details) {
    QelPuzzleTilingProblem problem;
    for (auto& [code, cells] : QelPuzzleStageChecker::cellsByCode(details)) {
        if (code == CELL_EMPTY) {
            continue;
        }
        // Must come before the move below, which empties cells.
        problem.freeCells.insert(problem.freeCells.end(), cells.begin(), cells.end());
        problem.pieces.push_back(std::move(cells));
    }
    return problem;
}

QelPuzzleTilingReport QelPuzzleTilingSolver::solve(const QelPuzzleTilingProblem& problem, int limit) {
    QelPuzzleTilingReport report;
    // No free cells and no pieces count as solved with one tiling, the empty one. Pieces without
    // free cells, or more than maxPieces, come back unsolved with 0 tilings.
    if (problem.freeCells.empty() || problem.pieces.size() > static_cast<std::size_t>(maxPieces)) {
        report.solved = problem.freeCells.empty() && problem.pieces.empty();
        report.tilings = report.solved ? 1 : 0;
        return report;
    }
    const Box box(problem.freeCells);
    // The box, holes included, has to fit the masks, so this comes before any position is set. The
    // product is widened first so that it cannot overflow int.
    if (static_cast<long long>(box.width) * box.height > maxCells) {
        return report;
    }
    // Holes and pre-covered cells inside the box stay false, which keeps pieces off them.
    std::vector<bool> isFree(static_cast<std::size_t>(box.width * box.height), false);
    CellMask freeMask;
    for (const QelPuzzleGridPoint& p : problem.freeCells) {
        const int position = box.position(box.rowOf(p), box.columnOf(p));
        isFree[static_cast<std::size_t>(position)] = true;
        freeMask.set(position);
    }

    // Every place each piece fits, filed under the cell its own first cell lands on.
    std::vector<std::vector<Placement>> byFirstCell(isFree.size());
    int placements = 0;
    for (std::size_t piece = 0; piece < problem.pieces.size(); ++piece) {
        QelPuzzleCellSet cells = problem.pieces[piece];
        if (cells.empty()) {
            continue;
        }
        // Puts each piece in the same reading order as the positions. The search depends on
        // front() being the cell with the lowest position.
        std::sort(cells.begin(), cells.end(), [](const QelPuzzleGridPoint& a, const QelPuzzleGridPoint& b) {
            return a.y != b.y ? a.y > b.y : a.x < b.x;
        });
        for (int row = 0; row < box.height; ++row) {
            for (int column = 0; column < box.width; ++column) {
                // The id is the count so far and grows only when a placement fits, so ids run
                // without gaps and can index the used marks.
                Placement placement{static_cast<int>(piece), placements, {}};
                bool fits = true;
                for (const QelPuzzleGridPoint& p : cells) {
                    // Rows count downwards while y grows upwards, hence the reversed difference.
                    // As front() has the highest y, r is never below row and needs no lower bound,
                    // whereas a cell further left can make c negative.
                    const int r = row + (cells.front().y - p.y);
                    const int c = column + (p.x - cells.front().x);
                    if (r >= box.height || c < 0 || c >= box.width ||
                        !isFree[static_cast<std::size_t>(box.position(r, c))]) {
                        fits = false;
                        break;
                    }
                    placement.cells.set(box.position(r, c));
                }
                if (fits) {
                    byFirstCell[static_cast<std::size_t>(box.position(row, column))].push_back(placement);
                    ++placements;
                }
            }
        }
    }

    Search search(std::move(byFirstCell), freeMask, placements, limit);
    // Bit i stands for piece i: 3 pieces give (1 << 3) - 1 = 7. Shifting a 64-bit value by 64 is
    // undefined, so a full set of 64 is written out separately.
    const std::uint64_t allPieces =
        problem.pieces.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << problem.pieces.size()) - 1;
    search.run(allPieces);
    // Stopping at the tiling limit still counts as solved; only the step limit does not.
    report.solved = !search.cut();
    report.tilings = search.tilings();
    report.steps = search.steps();
    report.firstMoves = placements;
    // Placements that are part of no counted tiling. The number is exact when the search ended
    // uncut and below its limit.
    report.wrongFirstMoves = placements - search.usedPlacements();
    return report;
}
