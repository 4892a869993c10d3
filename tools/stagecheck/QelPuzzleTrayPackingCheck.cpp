// The game's tray layout rebuilt from numbers, and the packing of every stage's pieces in it.
#include "tools/stagecheck/QelPuzzleTrayPackingCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/base/SeededRandom.h"
#include "src/levels/QelPuzzleBestFitPacker.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/levels/QelPuzzleTrayLayout.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"

namespace {

// Frame pixels serve only to find the visible part; every position and length after that is in the
// points of this design.
constexpr engine::Size designSize(640.0f, 1024.0f);
constexpr float largeImageScale = 2.5f;  // the HD folder's content scale factor
constexpr float boardFractionX = 0.5f;
constexpr float boardFractionY = 0.89f;
constexpr float hintButtonScale = 0.6f;
constexpr float upperHintFractionY = 0.9f;
constexpr float lowerHintFractionY = 0.12f;
constexpr float trayScale = 0.6f;  // pieces lie in the tray at this scale
constexpr int gridColumns = 9;

// Width of a PNG image from its header, or `fallback` when the file is missing or not a PNG.
float pngWidthPoints(const std::string& path, float fallback) {
    // The first 24 bytes of a PNG hold the signature, the header chunk's length and name, then the
    // width and height. A missing or shorter file fails the read and takes the fallback.
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) || header[1] != 'P' || header[2] != 'N') {
        return fallback;
    }
    // The width is stored most significant byte first. Bytes 0, 0, 0, 175 give 175 pixels, which
    // is 70 points at scale 2.5.
    const unsigned width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    return static_cast<float>(width) / largeImageScale;
}

QelPuzzleScreenFrame frameOf(const std::string& name, const engine::Size& pixels, const std::string& assetsDir) {
    QelPuzzleScreenFrame frame;
    frame.name = name;
    frame.visible = QelPuzzleTrayPackingCheck::visibleForFrame(pixels);
    // Only widths are read, because the layout treats both images as squares.
    frame.tileSize = pngWidthPoints(assetsDir + "/HD/Gameplay/Tile.png", 70.0f);
    frame.hintImageSize = pngWidthPoints(assetsDir + "/HD/Gameplay/HINT.png", 140.0f);
    return frame;
}

engine::Rect centredRect(const engine::Vec2& centre, float side) {
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

// The piece sizes (in cells) in the order the board makes the pieces: by each colour's first cell,
// rows from the bottom, left to right.
std::vector<engine::Size> piecesInBoardOrder(const QelPuzzleLevelDetails& details) {
    const int columns = static_cast<int>(details.columnCount);
    std::vector<int> order;
    // The map sorts by code, so `order` separately keeps the sequence in which the codes first
    // appear.
    std::map<int, std::array<int, 4>> extent;  // code -> min x, min y, max x, max y
    // Testing `columns` in the loop condition keeps a record without columns from reaching the
    // modulo and division below.
    for (std::size_t i = 0; columns > 0 && i < details.cells.size(); ++i) {
        const int code = details.cells[i];
        if (code == CELL_NONE || code == CELL_EMPTY) {
            continue;
        }
        const int x = static_cast<int>(i) % columns;
        const int y = static_cast<int>(i) / columns;
        // try_emplace leaves an existing entry alone, so `fresh` is true only at a colour's first
        // cell, the one that fixes its place in the order.
        const auto [entry, fresh] = extent.try_emplace(code, std::array<int, 4>{x, y, x, y});
        if (fresh) {
            order.push_back(code);
        }
        std::array<int, 4>& e = entry->second;
        e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
    }
    std::vector<engine::Size> pieces;
    for (const int code : order) {
        const std::array<int, 4>& e = extent[code];
        // Both ends of the extent are inclusive, hence the + 1: columns 2 to 4 make a width of 3.
        pieces.emplace_back(static_cast<float>(e[2] - e[0] + 1), static_cast<float>(e[3] - e[1] + 1));
    }
    return pieces;
}

}  // namespace

engine::Rect QelPuzzleTrayPackingCheck::visibleForFrame(const engine::Size& pixels) {
    // The larger ratio makes the design cover the frame. For 1062 x 2304 the ratios are 1.66 and
    // 2.25, so 2.25 wins and 472 x 1024 points stay visible, starting at x = (640 - 472) / 2 = 84.
    const float scale = std::max(pixels.width / designSize.width, pixels.height / designSize.height);
    const engine::Size visible(pixels.width / scale, pixels.height / scale);
    return {(designSize.width - visible.width) / 2, (designSize.height - visible.height) / 2, visible.width,
            visible.height};
}

QelPuzzleScreenFrame QelPuzzleTrayPackingCheck::tallPhone(const std::string& assetsDir) {
    return frameOf("tall phone 472 x 1024", {1062.0f, 2304.0f}, assetsDir);
}

QelPuzzleScreenFrame QelPuzzleTrayPackingCheck::tablet(const std::string& assetsDir) {
    return frameOf("3:4 tablet 640 x 853.33", {1536.0f, 2048.0f}, assetsDir);
}

QelPuzzleTrayProblem QelPuzzleTrayPackingCheck::layOut(const QelPuzzleLevelDetails& details,
                                                       const QelPuzzleScreenFrame& frame) {
    const engine::Rect& visible = frame.visible;
    // Turns fractions of the visible area into a design point; on the tall phone (0.5, 0.89)
    // becomes (320, 911.36).
    const auto at = [&](float fx, float fy) {
        return engine::Vec2(visible.getMinX() + fx * visible.size.width, visible.getMinY() + fy * visible.size.height);
    };
    // Nine tiles across 99 % of the visible width at most (compared in double precision).
    const double room = static_cast<double>(visible.size.width) * 0.99;
    // Tiles shrink to fit but never grow. With 70-point tiles, nine need 630: the tall phone has
    // 467.28, giving cells of 51.92, while the tablet has 633.6 and keeps 70.
    const float gridScale = room < gridColumns * frame.tileSize
                                ? static_cast<float>(room / (gridColumns * static_cast<double>(frame.tileSize)))
                                : 1.0f;
    const float cell = frame.tileSize * gridScale;

    // The board's cell holder is the shape's bounding box; shipped stages have no empty outer rows
    // or columns, so it is the whole board, centred under the board's top edge.
    const engine::Vec2 boardTop = at(boardFractionX, boardFractionY);
    const engine::Size board(details.columnCount * cell, details.rowCount * cell);
    const engine::Rect cellHolder(boardTop.x - board.width / 2, boardTop.y - board.height, board.width, board.height);

    const float hintSide = hintButtonScale * frame.hintImageSize;
    // The button scale is applied a second time here: a 140-point image gives a side of 84 and an
    // offset of 50.4, so the button ends 8.4 points inside the screen edge.
    const float hintOffset = hintButtonScale * hintSide;
    const engine::Vec2 upperPlace = at(1.0f, upperHintFractionY);
    const engine::Vec2 lowerPlace = at(1.0f, lowerHintFractionY);
    // The upper button hangs below its anchor, while the lower one stands above its own, hence the
    // opposite signs for y.
    const engine::Rect upperHint = centredRect({upperPlace.x - hintOffset, upperPlace.y - hintOffset}, hintSide);
    const engine::Rect lowerHint = centredRect({lowerPlace.x - hintOffset, lowerPlace.y + hintOffset}, hintSide);

    QelPuzzleTrayProblem problem;
    problem.cell = {cell, cell};
    const engine::Vec2 trayOrigin = at(QelPuzzleTrayLayout::originFractionX, QelPuzzleTrayLayout::originFractionY);
    problem.tray = QelPuzzleTrayLayout::traySize(visible, boardTop.y, board.height, trayOrigin.y);
    // With default image sizes on the tall phone, a board five columns wide ends left of the
    // button and one of six reaches it. The rectangle is moved into the tray's space because the
    // packer works there; otherwise `hint` stays empty.
    if (upperHint.intersectsRect(cellHolder)) {
        problem.hint = engine::Rect(lowerHint.origin - trayOrigin, lowerHint.size);
    }
    for (const engine::Size& cells : piecesInBoardOrder(details)) {
        QelPuzzlePackItem item;
        // The size is given unscaled, with the tray scale set beside it, so the factor 0.6 must
        // not be multiplied in here too.
        item.contentSize = {cells.width * cell, cells.height * cell};
        item.scaleX = item.scaleY = trayScale;
        problem.items.push_back(item);
    }
    return problem;
}

QelPuzzleTrayPacking QelPuzzleTrayPackingCheck::packStage(const QelPuzzleLevelDetails& details,
                                                          const QelPuzzleScreenFrame& frame, int shuffles,
                                                          unsigned seed) {
    QelPuzzleTrayProblem problem = layOut(details, frame);
    QelPuzzleTrayPacking result;
    result.hintBelow = problem.hint.has_value();
    result.tray = problem.tray;
    engine::SeededRandom random(seed);
    QelPuzzleBestFitPacker packer;
    // Order 0 is the board order, so `shuffles` = 3 means four packings.
    for (int order = 0; order <= shuffles; ++order) {
        if (order > 0) {
            // Each shuffle starts from the previous order, so a result depends on the seed and on
            // how many shuffles came before.
            random.shuffle(problem.items);
        }
        // pack() stands left of && so that it still runs after an earlier failure; the other way
        // round, the scale read next would belong to an older run.
        result.packed = packer.pack(problem.items, problem.tray, problem.cell, problem.hint) && result.packed;
        result.smallestScale = std::min(result.smallestScale, packer.getSmallestScale());
        ++result.orders;
    }
    return result;
}

std::vector<QelPuzzleTrayOutcome> QelPuzzleTrayPackingCheck::packCatalogue(const std::string& assetsDir,
                                                                        const QelPuzzleScreenFrame& frame,
                                                                        int shuffles) {
    std::vector<QelPuzzleTrayOutcome> outcomes;
    for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
        for (int stage = 1; stage <= QelPuzzleStageRules::stageCount(level); ++stage) {
            const std::string path = QelPuzzleStageRules::stagePath(level, stage);
            std::ifstream in(assetsDir + "/" + path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // A stage that gives no record still gets its entry, with the packing at its defaults
            // (packed, scale 1), so look at `read` before judging the packing.
            QelPuzzleTrayOutcome outcome{level, stage, false, {}};
            if (const auto details = QelPuzzleLevelFileReader::convertLevelText(text.str(), path)) {
                outcome.read = true;
                // Stage numbers stay at or below 100, so the seeds never collide: stage 3-7 gets
                // 3007.
                outcome.packing = packStage(*details, frame, shuffles, static_cast<unsigned>(level * 1000 + stage));
            }
            outcomes.push_back(outcome);
        }
    }
    return outcomes;
}

bool QelPuzzleTrayPackingCheck::needsFloor(const QelPuzzleTrayPacking& packing) {
    // Both values cover all the orders tried, so a single bad order is enough to make this true.
    return !packing.packed || packing.smallestScale <= QelPuzzleBestFitPacker::minScale;
}
