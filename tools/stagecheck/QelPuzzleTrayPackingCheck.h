// Packs each stage's tray as the game lays it out on a given screen and reports how far the packer
// had to shrink the pieces.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "src/levels/QelPuzzleBestFitPacker.h"
#include "src/levels/QelPuzzleLevelDetails.h"

// A screen the game may run on, in design points, with the sizes of the images the layout uses.
struct QelPuzzleScreenFrame {
    std::string name;
    engine::Rect visible;       // the part of the 640 x 1024 design the frame shows
    float tileSize = 70.0f;     // the board tile image, points
    float hintImageSize = 140.0f;  // the hint button image, points (the button is 0.6 of it)
};

// What the packer is given for one stage on one screen.
struct QelPuzzleTrayProblem {
    std::vector<QelPuzzlePackItem> items;  // the pieces in board order, at tray scale
    engine::Size tray;
    engine::Size cell;
    std::optional<engine::Rect> hint;      // in the tray's space, when the button sits in the tray
};

struct QelPuzzleTrayPacking {
    float smallestScale = 1.0f;  // over every order tried
    bool packed = true;          // every order placed every piece
    bool hintBelow = false;      // the board reaches the hint button's upper place
    engine::Size tray;
    int orders = 0;
};

struct QelPuzzleTrayOutcome {
    int level = 0;
    int stage = 0;
    bool read = false;  // the stage file gave a record
    QelPuzzleTrayPacking packing;
};

class QelPuzzleTrayPackingCheck {
public:
    // The visible rectangle the no-border rule gives a frame of `pixels`: the design scaled
    // uniformly to cover the frame, the overflow cut equally on both sides.
    static engine::Rect visibleForFrame(const engine::Size& pixels);

    // The two screens the trays are checked on: a tall phone whose visible area is 472 x 1024 (a
    // 1062 x 2304 frame) and a 3:4 tablet (1536 x 2048, visible 640 x 853.33). Both use the large
    // images; their sizes are read from assetsDir (HD/Gameplay/Tile.png and HINT.png at content
    // scale 2.5), or taken as 70 and 140 points when the art has not been generated.
    static QelPuzzleScreenFrame tallPhone(const std::string& assetsDir);
    static QelPuzzleScreenFrame tablet(const std::string& assetsDir);

    // Lays the stage out on `frame`: cell size from the grid scale, board at 89 % anchored at its
    // top, hint button in its upper place unless the board reaches it, tray between 12 % and the
    // board, pieces at tray scale 0.6.
    static QelPuzzleTrayProblem layOut(const QelPuzzleLevelDetails& details, const QelPuzzleScreenFrame& frame);

    // Packs the laid-out pieces in board order and in `shuffles` more orders.
    static QelPuzzleTrayPacking packStage(const QelPuzzleLevelDetails& details, const QelPuzzleScreenFrame& frame,
                                          int shuffles, unsigned seed);

    // Every shipped stage (read as the game reads it) packed on `frame`, in catalogue order; the
    // shuffles are seeded by level and stage, so runs repeat.
    static std::vector<QelPuzzleTrayOutcome> packCatalogue(const std::string& assetsDir,
                                                           const QelPuzzleScreenFrame& frame, int shuffles);

    // The packer had to go down to its smallest scale, or could not place every piece.
    static bool needsFloor(const QelPuzzleTrayPacking& packing);
};
