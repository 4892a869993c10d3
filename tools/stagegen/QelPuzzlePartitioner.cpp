// Partition by seeded region growth, then a local search that trades border cells between
// neighbouring pieces until every rule holds.
#include "tools/stagegen/QelPuzzlePartitioner.h"

#include "tools/stagecheck/QelPuzzlePolyomino.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace {

constexpr int searchSteps = 4000;
constexpr int stallSteps = 800;  // a search that has not come closer to the rules in this many moves rarely does

// The plain cells of the mask as a small graph.
struct CellGraph {
    int width = 0;
    std::vector<int> cells;                   // grid indices of plain cells
    std::vector<std::vector<int>> neighbours; // per grid index, plain-cell neighbours
    std::vector<QelPuzzleGridPoint> points;   // per grid index, its column and row

    explicit CellGraph(const QelPuzzleShapeMask& mask) : width(mask.width()) {
        neighbours.resize(static_cast<std::size_t>(mask.width() * mask.height()));
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                points.push_back({x, y});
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
    const QelPuzzleGridPoint& point(int index) const { return points[static_cast<std::size_t>(index)]; }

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

// A piece's size, bounding box and cells as a picture of that box, row by row, with what the rules
// ask of it worked out once.
struct PieceStats {
    int size = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::bitset<QelPuzzleStageRules::maxColumns * QelPuzzleStageRules::maxRows> picture;
    bool fitsTray = true;
    double footprint = 0.0;

    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    // Pieces never turn, so equal boxes with equal pictures are the same piece.
    bool sameShape(const PieceStats& other) const {
        return other.size == size && other.width() == width() && other.height() == height() &&
               other.picture == picture;
    }
};

class Split {
public:
    Split(const CellGraph& graph, const QelPuzzlePartitionGoal& goal, int boardRows)
        : graph_(graph), goal_(goal), boardRows_(boardRows), owner_(graph.neighbours.size(), -1),
          pieces_(static_cast<std::size_t>(goal.pieces)), reached_(graph.neighbours.size(), 0) {}

    int owner(int index) const { return owner_[static_cast<std::size_t>(index)]; }
    const std::vector<int>& owners() const { return owner_; }

    // While the pieces grow; the statistics are worked out once growing is done (measureAll).
    void assign(int index, int piece) { owner_[static_cast<std::size_t>(index)] = piece; }
    void measureAll() {
        for (int piece = 0; piece < goal_.pieces; ++piece) {
            measure(piece);
        }
    }

    // The local search asks for the score after every trial move, so a move measures only the two
    // pieces it changes.
    void move(int index, int piece) {
        const int from = owner(index);
        owner_[static_cast<std::size_t>(index)] = piece;
        measure(from);
        measure(piece);
    }

    Score score() const {
        Score s;
        int bars = 0;
        double footprint = 0.0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const PieceStats& piece = pieces_[i];
            s.hard += 10.0 * (std::max(0, goal_.minPieceCells - piece.size) +
                              std::max(0, piece.size - goal_.maxPieceCells));
            if (piece.size == 0) {
                continue;
            }
            const int w = piece.width();
            const int h = piece.height();
            s.soft += w * h - piece.size;
            bars += (w == 1 || h == 1) ? 1 : 0;
            s.hard += piece.fitsTray ? 0.0 : 10.0;
            footprint += piece.footprint;
            for (std::size_t earlier = 0; earlier < i; ++earlier) {
                if (pieces_[earlier].sameShape(piece)) {
                    s.hard += 10.0;
                    break;
                }
            }
        }
        s.hard += 10.0 * std::max(0, bars - QelPuzzleStageRules::maxBars(goal_.pieces));
        s.hard += std::max(0.0, footprint - QelPuzzleStageRules::trayBudget(boardRows_)) / 1000.0;
        return s;
    }

    // Whether the piece of `index` stays one edge-connected piece without that cell (and keeps a cell).
    bool staysConnectedWithout(int index) const {
        const int piece = owner(index);
        int start = -1;
        int size = 0;
        for (const int cell : graph_.cells) {
            if (owner(cell) == piece && cell != index) {
                start = start < 0 ? cell : start;
                ++size;
            }
        }
        if (start < 0) {
            return false;
        }
        ++stamp_;
        reached_[static_cast<std::size_t>(index)] = stamp_;  // never entered
        reached_[static_cast<std::size_t>(start)] = stamp_;
        pending_.assign(1, start);
        int count = 1;
        while (!pending_.empty()) {
            const int here = pending_.back();
            pending_.pop_back();
            for (const int next : graph_.around(here)) {
                if (owner(next) == piece && reached_[static_cast<std::size_t>(next)] != stamp_) {
                    reached_[static_cast<std::size_t>(next)] = stamp_;
                    ++count;
                    pending_.push_back(next);
                }
            }
        }
        return count == size;
    }

private:
    void measure(int piece) {
        PieceStats& stats = pieces_[static_cast<std::size_t>(piece)];
        stats = PieceStats{};
        for (const int index : graph_.cells) {
            if (owner(index) != piece) {
                continue;
            }
            const QelPuzzleGridPoint& p = graph_.point(index);
            if (stats.size++ == 0) {
                stats.minX = stats.maxX = p.x;
                stats.minY = stats.maxY = p.y;
            } else {
                stats.minX = std::min(stats.minX, p.x);
                stats.maxX = std::max(stats.maxX, p.x);
                stats.minY = std::min(stats.minY, p.y);
                stats.maxY = std::max(stats.maxY, p.y);
            }
        }
        if (stats.size == 0) {
            return;
        }
        for (const int index : graph_.cells) {
            if (owner(index) == piece) {
                const QelPuzzleGridPoint& p = graph_.point(index);
                stats.picture.set(static_cast<std::size_t>((p.y - stats.minY) * stats.width() + (p.x - stats.minX)));
            }
        }
        stats.fitsTray = QelPuzzleStageRules::pieceFitsTray(stats.width(), stats.height(), boardRows_);
        stats.footprint = QelPuzzleStageRules::pieceFootprint(stats.width(), stats.height());
    }

    const CellGraph& graph_;
    QelPuzzlePartitionGoal goal_;
    int boardRows_;
    std::vector<int> owner_;
    std::vector<PieceStats> pieces_;
    mutable std::vector<unsigned> reached_;
    mutable std::vector<int> pending_;
    mutable unsigned stamp_ = 0;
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

    split.measureAll();
    Score current = split.score();
    int lastGain = 0;
    for (int step = 0; step < searchSteps && step - lastGain < stallSteps && current.hard > 0.0; ++step) {
        const int index = graph.cells[static_cast<std::size_t>(random.below(static_cast<int>(graph.cells.size())))];
        const std::vector<int>& around = graph.around(index);
        if (around.empty()) {
            continue;
        }
        const int from = split.owner(index);
        const int to = split.owner(around[static_cast<std::size_t>(random.below(static_cast<int>(around.size())))]);
        if (to == from || !split.staysConnectedWithout(index)) {
            continue;
        }
        split.move(index, to);
        const Score next = split.score();
        const bool better = next.hard < current.hard;
        const bool sideways = next.hard == current.hard && (next.soft <= current.soft || random.percent(20));
        if (better || sideways) {
            lastGain = better ? step : lastGain;
            current = next;
        } else {
            split.move(index, from);
        }
    }
    if (current.hard > 0.0) {
        return {};
    }
    return split.owners();
}
