// Stage making: plan, silhouette, pre-covered cells, partition, colours, check; retried until a
// stage passes every rule.
#include "tools/stagegen/QelPuzzleStageGenerator.h"

#include "tools/stagecheck/QelPuzzleStageChecker.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagegen/QelPuzzlePartitioner.h"
#include "tools/stagegen/QelPuzzleSilhouettes.h"
#include "tools/stagegen/QelPuzzleStagePlan.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// Changing the generator changes this, so one version always writes the same files.
constexpr std::uint64_t generatorVersion = 1;
constexpr int attemptLimit = 400;
constexpr int recentFamilies = 4;  // a family does not come back within this many stages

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

std::string makeStage(int level, int stage, std::vector<int>& recent) {
    QelPuzzleStageRandom random((generatorVersion << 32) ^ static_cast<std::uint64_t>(level * 1000 + stage));
    for (int attempt = 0; attempt < attemptLimit; ++attempt) {
        const QelPuzzleStagePlan plan = QelPuzzleStagePlan::forStage(level, stage, random);
        const int family = random.below(QelPuzzleSilhouettes::familyCount());
        if (std::find(recent.begin(), recent.end(), family) != recent.end()) {
            continue;
        }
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
        const std::string text = QelPuzzleStageGenerator::toText(colourGrid(mask, owners, colours));
        if (QelPuzzleStageChecker::checkStageText(text, level, stage).passed()) {
            recent.push_back(family);
            if (static_cast<int>(recent.size()) > recentFamilies) {
                recent.erase(recent.begin());
            }
            return text;
        }
    }
    throw std::runtime_error("no stage " + std::to_string(level) + "-" + std::to_string(stage) + " within " +
                             std::to_string(attemptLimit) + " attempts");
}

}  // namespace

std::vector<std::string> QelPuzzleStageGenerator::generateLevel(int level) {
    std::vector<std::string> texts;
    std::vector<int> recent;
    for (int stage = 1; stage <= QelPuzzleStageRules::stageCount(level); ++stage) {
        texts.push_back(level == 1 && stage == 1 ? toText(tutorialStage) : makeStage(level, stage, recent));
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
