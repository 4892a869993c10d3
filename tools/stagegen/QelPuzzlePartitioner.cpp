// Partition by seeded region growth, then a local search that trades border cells between
// neighbouring pieces until every rule holds.
#include "tools/stagegen/QelPuzzlePartitioner.h"

#include "tools/stagecheck/QelPuzzlePolyomino.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int searchSteps = 4000;

// The plain cells of the mask as a small graph.
struct CellGraph {
    int width = 0;
    std::vector<int> cells;                   // grid indices of plain cells
    std::vector<std::vector<int>> neighbours; // per grid index, plain-cell neighbours

    explicit CellGraph(const QelPuzzleShapeMask& mask) : width(mask.width()) {
        neighbours.resize(static_cast<std::size_t>(mask.width() * mask.height()));
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                if (mask.at(x, y) != QelPuzzleShapeMask::cell) {
                    continue;
                }
                const int index = y * width + x;
                cells.push_back(index);
                const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : around) {
                    if (mask.at(nx, ny) == QelPuzzleShapeMask::cell) {
                        neighbours[static_cast<std::size_t>(index)].push_back(ny * width + nx);
                    }
                }
            }
        }
    }

    const std::vector<int>& around(int index) const { return neighbours[static_cast<std::size_t>(index)]; }
    QelPuzzleGridPoint point(int index) const { return {index % width, index / width}; }

    // Breadth-first distances from `start` over plain cells; max int where unreachable.
    std::vector<int> distancesFrom(int start) const {
        std::vector<int> distance(neighbours.size(), std::numeric_limits<int>::max());
        std::vector<int> queue{start};
        distance[static_cast<std::size_t>(start)] = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int here = queue[head];
            for (const int next : around(here)) {
                if (distance[static_cast<std::size_t>(next)] == std::numeric_limits<int>::max()) {
                    distance[static_cast<std::size_t>(next)] = distance[static_cast<std::size_t>(here)] + 1;
                    queue.push_back(next);
                }
            }
        }
        return distance;
    }
};

// How far a split is from the rules (hard, zero when all hold) and how sprawling its pieces are (soft).
struct Score {
    double hard = 0.0;
    int soft = 0;
};

class Split {
public:
    Split(const CellGraph& graph, const QelPuzzlePartitionGoal& goal, int boardRows)
        : graph_(graph), goal_(goal), boardRows_(boardRows),
          owner_(graph.neighbours.size(), -1) {}

    int owner(int index) const { return owner_[static_cast<std::size_t>(index)]; }
    void assign(int index, int piece) { owner_[static_cast<std::size_t>(index)] = piece; }
    const std::vector<int>& owners() const { return owner_; }

    QelPuzzleCellSet pieceCells(int piece, int without = -1) const {
        QelPuzzleCellSet cells;
        for (const int index : graph_.cells) {
            if (owner(index) == piece && index != without) {
                cells.push_back(graph_.point(index));
            }
        }
        return cells;
    }

    Score score() const {
        std::vector<QelPuzzleCellSet> pieces(static_cast<std::size_t>(goal_.pieces));
        for (const int index : graph_.cells) {
            pieces[static_cast<std::size_t>(owner(index))].push_back(graph_.point(index));
        }
        Score s;
        int bars = 0;
        double footprint = 0.0;
        std::vector<QelPuzzleCellSet> shapes;
        for (const QelPuzzleCellSet& cells : pieces) {
            const int size = static_cast<int>(cells.size());
            s.hard += 10.0 * (std::max(0, goal_.minPieceCells - size) + std::max(0, size - goal_.maxPieceCells));
            if (cells.empty()) {
                continue;
            }
            const int w = QelPuzzlePolyomino::width(cells);
            const int h = QelPuzzlePolyomino::height(cells);
            s.soft += w * h - size;
            bars += QelPuzzlePolyomino::isBar(cells) ? 1 : 0;
            if (!QelPuzzleStageRules::pieceFitsTray(w, h, boardRows_)) {
                s.hard += 10.0;
            }
            footprint += QelPuzzleStageRules::pieceFootprint(w, h);
            QelPuzzleCellSet shape = QelPuzzlePolyomino::translationShape(cells);
            if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) {
                s.hard += 10.0;
            }
            shapes.push_back(std::move(shape));
        }
        s.hard += 10.0 * std::max(0, bars - QelPuzzleStageRules::maxBars(goal_.pieces));
        s.hard += std::max(0.0, footprint - QelPuzzleStageRules::trayBudget(boardRows_)) / 1000.0;
        return s;
    }

private:
    const CellGraph& graph_;
    QelPuzzlePartitionGoal goal_;
    int boardRows_;
    std::vector<int> owner_;
};

// Seeds spread by farthest-point sampling, so pieces start evenly over the shape.
std::vector<int> spreadSeeds(const CellGraph& graph, int count, QelPuzzleStageRandom& random) {
    std::vector<int> seeds{graph.cells[static_cast<std::size_t>(random.below(static_cast<int>(graph.cells.size())))]};
    std::vector<int> nearest = graph.distancesFrom(seeds.front());
    if (std::any_of(graph.cells.begin(), graph.cells.end(), [&](int index) {
            return nearest[static_cast<std::size_t>(index)] == std::numeric_limits<int>::max();
        })) {
        return {};  // the plain cells are not one region
    }
    while (static_cast<int>(seeds.size()) < count) {
        int best = -1;
        int bestDistance = -1;
        for (const int index : graph.cells) {
            // A little noise keeps equal layouts from always splitting the same way.
            const int distance = nearest[static_cast<std::size_t>(index)] * 4 + random.below(4);
            if (nearest[static_cast<std::size_t>(index)] > 0 && distance > bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        if (best < 0) {
            return {};
        }
        seeds.push_back(best);
        const std::vector<int> fromSeed = graph.distancesFrom(best);
        for (std::size_t i = 0; i < nearest.size(); ++i) {
            nearest[i] = std::min(nearest[i], fromSeed[i]);
        }
    }
    return seeds;
}

// Target sizes: as even as the cell count allows, then shuffled a little so pieces differ in size.
std::vector<int> targetSizes(int cells, const QelPuzzlePartitionGoal& goal, QelPuzzleStageRandom& random) {
    std::vector<int> sizes(static_cast<std::size_t>(goal.pieces), cells / goal.pieces);
    for (int extra = cells % goal.pieces; extra > 0; --extra) {
        ++sizes[static_cast<std::size_t>(random.below(goal.pieces))];
    }
    for (int swap = 0; swap < goal.pieces; ++swap) {
        const auto from = static_cast<std::size_t>(random.below(goal.pieces));
        const auto to = static_cast<std::size_t>(random.below(goal.pieces));
        if (sizes[from] > goal.minPieceCells && sizes[to] < goal.maxPieceCells) {
            --sizes[from];
            ++sizes[to];
        }
    }
    return sizes;
}

// Grows every piece from its seed, the piece furthest below its target first, preferring cells
// that touch the piece on several sides (compact pieces).
void grow(Split& split, const CellGraph& graph, const std::vector<int>& seeds, const std::vector<int>& targets,
          QelPuzzleStageRandom& random) {
    std::vector<int> sizes(seeds.size(), 1);
    for (std::size_t piece = 0; piece < seeds.size(); ++piece) {
        split.assign(seeds[piece], static_cast<int>(piece));
    }
    int unassigned = static_cast<int>(graph.cells.size() - seeds.size());
    while (unassigned > 0) {
        int chosenPiece = -1;
        int chosenCell = -1;
        int bestNeed = std::numeric_limits<int>::min();
        for (std::size_t piece = 0; piece < seeds.size(); ++piece) {
            // Candidate cells of this piece, weighted by how many of its cells they touch.
            std::vector<int> frontier;
            for (const int index : graph.cells) {
                if (split.owner(index) != -1) {
                    continue;
                }
                int touching = 0;
                for (const int next : graph.around(index)) {
                    touching += split.owner(next) == static_cast<int>(piece) ? 1 : 0;
                }
                for (int weight = 0; weight < touching * touching; ++weight) {
                    frontier.push_back(index);
                }
            }
            const int need = targets[piece] - sizes[piece];
            if (!frontier.empty() && need > bestNeed) {
                bestNeed = need;
                chosenPiece = static_cast<int>(piece);
                chosenCell = frontier[static_cast<std::size_t>(random.below(static_cast<int>(frontier.size())))];
            }
        }
        if (chosenPiece < 0) {
            return;  // cannot happen on connected cells; the caller's score shows the gap
        }
        split.assign(chosenCell, chosenPiece);
        ++sizes[static_cast<std::size_t>(chosenPiece)];
        --unassigned;
    }
}

bool staysConnected(const Split& split, int index) {
    const QelPuzzleCellSet rest = split.pieceCells(split.owner(index), index);
    return !rest.empty() && QelPuzzlePolyomino::isConnected(rest);
}

}  // namespace

std::vector<int> QelPuzzlePartitioner::partition(const QelPuzzleShapeMask& mask, const QelPuzzlePartitionGoal& goal,
                                                 QelPuzzleStageRandom& random) {
    const CellGraph graph(mask);
    if (goal.pieces <= 0 || static_cast<int>(graph.cells.size()) < goal.pieces) {
        return {};
    }
    const std::vector<int> seeds = spreadSeeds(graph, goal.pieces, random);
    if (seeds.empty()) {
        return {};
    }
    Split split(graph, goal, mask.height());
    grow(split, graph, seeds, targetSizes(static_cast<int>(graph.cells.size()), goal, random), random);
    if (std::any_of(graph.cells.begin(), graph.cells.end(), [&](int index) { return split.owner(index) < 0; })) {
        return {};
    }

    Score current = split.score();
    for (int step = 0; step < searchSteps && current.hard > 0.0; ++step) {
        const int index = graph.cells[static_cast<std::size_t>(random.below(static_cast<int>(graph.cells.size())))];
        const std::vector<int>& around = graph.around(index);
        if (around.empty()) {
            continue;
        }
        const int from = split.owner(index);
        const int to = split.owner(around[static_cast<std::size_t>(random.below(static_cast<int>(around.size())))]);
        if (to == from || !staysConnected(split, index)) {
            continue;
        }
        split.assign(index, to);
        const Score next = split.score();
        const bool better = next.hard < current.hard;
        const bool sideways = next.hard == current.hard && (next.soft <= current.soft || random.percent(20));
        if (better || sideways) {
            current = next;
        } else {
            split.assign(index, from);
        }
    }
    if (current.hard > 0.0) {
        return {};
    }
    return split.owners();
}
