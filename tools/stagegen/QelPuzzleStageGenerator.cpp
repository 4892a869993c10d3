// Stage making: for every stage several candidates (plan, silhouette, pre-covered cells, partition,
// colours, check, retried until one passes every rule and has a single tiling), then the candidates
// nearest the difficulty curve, ordered so the level climbs.
#include "tools/stagegen/QelPuzzleStageGenerator.h"

#include "tools/stagecheck/QelPuzzleDifficultyCurve.h"
#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagegen/QelPuzzlePartitioner.h"
#include "tools/stagegen/QelPuzzleSilhouettes.h"
#include "tools/stagegen/QelPuzzleStagePlan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

// Changing the generator changes this, so one version always writes the same files.
constexpr std::uint64_t generatorVersion = 2;
constexpr int attemptLimit = 400;
constexpr int poolFactor = 3;      // candidates made for every stage, to choose the curve from
constexpr int recentFamilies = 4;  // a family comes back within this many stages only when a run of ten has no other

// The first stage teaches the game: a little house of three clearly different pieces, the square
// (colour 0) and the roof (colour 1) being the two the tutorial hints.
const std::vector<std::vector<int>> tutorialStage{
    {-1, 1, -1},
    {1, 1, 1},
    {0, 0, 2},
    {0, 0, 2},
};

// Silhouettes of one family whose cell count suits the plan and whose height leaves the tray room
// for this many pieces, over every box that fits the screen.
std::vector<QelPuzzleShapeMask> fittingSilhouettes(int family, int variant, const QelPuzzleStagePlan& plan,
                                                   QelPuzzleStageRandom& random) {
    std::vector<QelPuzzleShapeMask> fitting;
    for (int height = 2; height <= QelPuzzleStageRules::maxRows; ++height) {
        for (int width = 3; width <= QelPuzzleStageRules::maxColumns; ++width) {
            QelPuzzleShapeMask mask = QelPuzzleSilhouettes::draw(family, variant, width, height, random);
            if (mask.width() == 0 || mask.width() != width || mask.height() != height) {
                continue;  // another box draws this trimmed shape
            }
            const int free = mask.cellCount() - plan.preCovered;
            // Portrait boards eat into the tray, so a shape may be at most two rows taller than wide.
            if (free < plan.minCells || free > plan.maxCells || height > width + 2) {
                continue;
            }
            fitting.push_back(std::move(mask));
        }
    }
    return fitting;
}

// Marks `count` cells as pre-covered in mirror pairs (a centre-column cell alone), keeping the rest
// of the shape in one piece. Picture marks are used as drawn.
void placePreCovered(QelPuzzleShapeMask& mask, int count, QelPuzzleStageRandom& random) {
    if (mask.markedCount() > 0) {
        return;
    }
    for (int tries = 0; tries < 100 && mask.markedCount() < count; ++tries) {
        const int x = random.below(mask.width());
        const int y = random.below(mask.height());
        const int mirror = mask.width() - 1 - x;
        // Without a centre column a single cell cannot be mirrored, so an odd count rounds up.
        const int allowed = count + (mask.width() % 2 == 0 ? count % 2 : 0);
        if (mask.at(x, y) != QelPuzzleShapeMask::cell || mask.at(mirror, y) != QelPuzzleShapeMask::cell ||
            (x != mirror && mask.markedCount() + 2 > allowed)) {
            continue;
        }
        QelPuzzleShapeMask marked = mask;
        marked.set(x, y, QelPuzzleShapeMask::marked);
        marked.set(mirror, y, QelPuzzleShapeMask::marked);
        QelPuzzleShapeMask plain = marked;
        for (int py = 0; py < plain.height(); ++py) {
            for (int px = 0; px < plain.width(); ++px) {
                if (plain.at(px, py) == QelPuzzleShapeMask::marked) {
                    plain.set(px, py, QelPuzzleShapeMask::none);
                }
            }
        }
        if (plain.isConnected()) {
            mask = marked;
        }
    }
}

// Picture marks become plain cells before pre-covered cells are allowed.
void clearMarks(QelPuzzleShapeMask& mask) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.at(x, y) == QelPuzzleShapeMask::marked) {
                mask.set(x, y, QelPuzzleShapeMask::cell);
            }
        }
    }
}

std::vector<std::vector<int>> colourGrid(const QelPuzzleShapeMask& mask, const std::vector<int>& owners,
                                         const std::vector<int>& colours) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(mask.height()));
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const QelPuzzleShapeMask::Cell cell = mask.at(x, y);
            const int owner = owners[static_cast<std::size_t>(y * mask.width() + x)];
            rows[static_cast<std::size_t>(y)].push_back(cell == QelPuzzleShapeMask::none     ? -1
                                                        : cell == QelPuzzleShapeMask::marked ? 14
                                                                                             : colours[static_cast<std::size_t>(owner)]);
        }
    }
    return rows;
}

// A stage with exactly one tiling, the silhouette family it was drawn from, and its difficulty.
struct Candidate {
    std::string text;
    int family = -1;
    long long steps = 0;
};

// One candidate stage, planned as if it stood at `stage` of the level; none when no attempt gives a
// stage that passes every rule (its single tiling included).
std::optional<Candidate> makeCandidate(int level, int stage, int slot) {
    QelPuzzleStageRandom random((generatorVersion << 32) ^ static_cast<std::uint64_t>(level * 100000 + slot));
    for (int attempt = 0; attempt < attemptLimit; ++attempt) {
        const QelPuzzleStagePlan plan = QelPuzzleStagePlan::forStage(level, stage, random);
        const int family = random.below(QelPuzzleSilhouettes::familyCount());
        const int variant = random.below(QelPuzzleSilhouettes::variantCount(family));
        std::vector<QelPuzzleShapeMask> fitting = fittingSilhouettes(family, variant, plan, random);
        if (fitting.empty()) {
            continue;
        }
        QelPuzzleShapeMask mask = fitting[static_cast<std::size_t>(random.below(static_cast<int>(fitting.size())))];
        if (level < QelPuzzleStageRules::firstLevelWithPreCovered) {
            clearMarks(mask);
        }
        placePreCovered(mask, plan.preCovered, random);

        const std::vector<int> owners =
            QelPuzzlePartitioner::partition(mask, {plan.pieces, plan.minPieceCells, plan.maxPieceCells}, random);
        if (owners.empty()) {
            continue;
        }
        std::vector<int> colours(QelPuzzleStageRules::maxColours);
        for (int code = 0; code < QelPuzzleStageRules::maxColours; ++code) {
            colours[static_cast<std::size_t>(code)] = code;
        }
        random.shuffle(colours);
        std::string text = QelPuzzleStageGenerator::toText(colourGrid(mask, owners, colours));
        // Two tilings are enough to refuse a stage; a stage with one was searched to the end, so its
        // steps are the full figure.
        const QelPuzzleStageReport report = QelPuzzleStageChecker::checkStageText(text, level, stage, 2);
        if (report.passed()) {
            return Candidate{std::move(text), family, report.tiling.steps};
        }
    }
    return std::nullopt;
}

// poolFactor candidates for every stage to make, planned along the level like the stages.
std::vector<Candidate> candidatePool(int level, int firstStage) {
    const int stages = QelPuzzleStageRules::stageCount(level);
    const int made = stages - firstStage + 1;
    std::vector<Candidate> pool;
    for (int slot = 0; slot < poolFactor * made; ++slot) {
        if (std::optional<Candidate> candidate = makeCandidate(level, firstStage + slot / poolFactor, slot)) {
            pool.push_back(std::move(*candidate));
        }
    }
    if (static_cast<int>(pool.size()) < made) {
        throw std::runtime_error("level " + std::to_string(level) + " has " + std::to_string(pool.size()) +
                                 " candidate stages for " + std::to_string(made) + " stages");
    }
    return pool;
}

// How far a difficulty is from a target, as a ratio of at least 1.
double miss(long long steps, double target) {
    const auto value = static_cast<double>(steps);
    return value > target ? value / target : target / value;
}

// For each stage from firstStage on, in turn, the unused candidate nearest to the stage's target;
// the chosen ones ascending by difficulty.
std::vector<Candidate> chooseAlongTargets(std::vector<Candidate> pool, int level, int firstStage) {
    std::vector<bool> taken(pool.size(), false);
    std::vector<Candidate> chosen;
    for (int stage = firstStage; stage <= QelPuzzleStageRules::stageCount(level); ++stage) {
        const double target = QelPuzzleStagePlan::targetSteps(level, stage);
        std::size_t best = pool.size();
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (!taken[i] && (best == pool.size() || miss(pool[i].steps, target) < miss(pool[best].steps, target))) {
                best = i;
            }
        }
        taken[best] = true;
        chosen.push_back(std::move(pool[best]));
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Candidate& a, const Candidate& b) { return a.steps < b.steps; });
    return chosen;
}

// Within each run of ten stages (the runs the trend rule takes medians of, so no median moves), the
// easiest stage first whose family was not among the last few, else the easiest.
void keepFamiliesApart(std::vector<Candidate>& stages, std::size_t fixedStages) {
    std::vector<int> recent;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::size_t runEnd =
            std::min(stages.size(), (i / QelPuzzleDifficultyCurve::runLength + 1) * QelPuzzleDifficultyCurve::runLength);
        if (i >= fixedStages) {
            std::size_t pick = i;
            for (std::size_t j = i; j < runEnd; ++j) {
                if (std::find(recent.begin(), recent.end(), stages[j].family) == recent.end()) {
                    pick = j;
                    break;
                }
            }
            std::rotate(stages.begin() + static_cast<std::ptrdiff_t>(i), stages.begin() + static_cast<std::ptrdiff_t>(pick),
                        stages.begin() + static_cast<std::ptrdiff_t>(pick + 1));
        }
        recent.push_back(stages[i].family);
        if (static_cast<int>(recent.size()) > recentFamilies) {
            recent.erase(recent.begin());
        }
    }
}

}  // namespace

std::vector<std::string> QelPuzzleStageGenerator::generateLevel(int level) {
    std::vector<Candidate> stages;
    if (level == 1) {
        const std::string text = toText(tutorialStage);
        stages.push_back({text, -1, QelPuzzleStageChecker::checkStageText(text, 1, 1).tiling.steps});
    }
    const int firstStage = static_cast<int>(stages.size()) + 1;
    for (Candidate& candidate : chooseAlongTargets(candidatePool(level, firstStage), level, firstStage)) {
        stages.push_back(std::move(candidate));
    }
    keepFamiliesApart(stages, static_cast<std::size_t>(firstStage - 1));

    std::vector<long long> steps;
    std::vector<std::string> texts;
    for (Candidate& stage : stages) {
        steps.push_back(stage.steps);
        texts.push_back(std::move(stage.text));
    }
    if (const std::vector<QelPuzzleCurveFault> faults = QelPuzzleDifficultyCurve::checkLevel(level, steps);
        !faults.empty()) {
        throw std::runtime_error("stage " + std::to_string(level) + "-" + std::to_string(faults.front().stage) +
                                 ": " + faults.front().reason);
    }
    return texts;
}

std::string QelPuzzleStageGenerator::toText(const std::vector<std::vector<int>>& rows) {
    std::string text = "[\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += "  [";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            text += c == 0 ? "\"" : ", \"";
            if (rows[r][c] >= 0) {
                text += std::to_string(rows[r][c]);
            }
            text += "\"";
        }
        text += r + 1 < rows.size() ? "],\n" : "]\n";
    }
    return text + "]\n";
}
