// The tray's packing arithmetic: maximal-rectangles best-area-fit placement of pieces in a bin, then
// spacing growth, step-back and shrinking until one pass stands. Plain data, no nodes.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Types.h"

// One piece as the packer sees it. Its size is contentSize times its scales; it takes a rectangle of
// that size plus the spacing, each side truncated to whole points, and sits at the rectangle's
// centre, so the spacing is split evenly around it. It is never rotated.
struct QelPuzzlePackItem {
    engine::Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool packed = false;     // placed by the last pass, at `rect`
    bool sentAway = false;   // moved off the bin by a restart and not placed since
    engine::Rect rect;

    engine::Vec2 centre() const { return {rect.getMidX(), rect.getMidY()}; }
};

// Rectangles are (x, y, width, height) in the bin's space, origin at its lower left corner.
//
// pack() runs passes until one stands:
//   - a pass first cuts the hint rectangle (when given) out of the free space, then repeatedly places
//     the remaining item with the lowest area score (ties: lower short-side score, then the earlier
//     item) in its best free rectangle;
//   - after a pass that placed everything, and before any pass has failed, the spacing grows by the
//     number of free rectangles wider than a cell and taller than a cell (both strict), and the
//     items are packed again while that number is above 0;
//   - after a pass that failed, the spacing steps back by 1 while it is 2 or more, otherwise every
//     item above minScale shrinks by shrinkStep (both scales become scaleX - shrinkStep); once a pass
//     has failed, the first pass that places everything stands.
// When every item is at minScale or below with spacing 1 and they still do not fit, packing stops
// (logged): the items the last pass placed keep their places, the others stay sent away.
class QelPuzzleBestFitPacker {
public:
    // Score of no fit (and the start of every best-score search): the largest 32-bit int.
    static constexpr int noFit = 2147483647;
    static constexpr float minScale = 0.2f;
    static constexpr float shrinkStep = 0.05f;

    // Packs `items` in their order into a bin of `binSize`. True when every item found a place.
    // An empty list is packed at once.
    bool pack(std::vector<QelPuzzlePackItem> items, const engine::Size& binSize, const engine::Size& cellSize,
              const std::optional<engine::Rect>& hintRect);

    // --- the steps, in the order pack() uses them ----------------------------------------------------
    // Passes with tuning until one stands (pack() starts it with spacing 1 and the whole bin free).
    bool runAlgorithm();
    // Sends every item away and frees the whole bin again, ready for the next pass.
    void restartAlgorithm();
    // The free rectangle for an item of `width` x `height`: the lowest area score (free area minus
    // the item's), ties broken by the lower short-side score (the smaller leftover side), then by
    // list order. The result is (F.x, F.y, width, height); (0, 0, 0, 0) with areaFit left at noFit
    // when nothing is large enough. The caller sets both scores to noFit first.
    engine::Rect bestFitAlgorithm(int width, int height, int& areaFit, int& shortSideFit) const;
    // Removes `used` from the free space: every free rectangle present at the start that it overlaps
    // is replaced by its leftovers (appended at the end), then contained rectangles are pruned.
    void place_rect(const engine::Rect& used);
    // Appends the up to four leftovers of `freeRect` around `used`; false (nothing appended) when
    // they do not overlap (touching edges do not overlap).
    bool split_free_node(const engine::Rect& freeRect, const engine::Rect& used);
    // Drops every free rectangle that lies inside a later one, or that a later one lies inside.
    void prune_free_list();
    // `a` lies inside `b`, edges included.
    static bool is_contained_in(const engine::Rect& a, const engine::Rect& b);

    const std::vector<engine::Rect>& getFreeRects() const { return freeRects_; }
    // Replaces the free space (tests build particular free lists with it).
    void setFreeRects(std::vector<engine::Rect> rects) { freeRects_ = std::move(rects); }
    const std::vector<QelPuzzlePackItem>& getItems() const { return items_; }
    int getSpacing() const { return spacing_; }
    bool getPackingFailed() const { return packingFailed_; }
    // Passes run by the last pack().
    int getPassCount() const { return passCount_; }
    // The smallest x scale among the items (1 without items).
    float getSmallestScale() const;

private:
    // One pass over the current spacing and scales; false when an item found no room.
    bool runPass();
    // Free rectangles larger than a cell in both directions.
    int countRoomyFreeRects() const;

    std::vector<engine::Rect> freeRects_;
    std::vector<QelPuzzlePackItem> items_;
    int spacing_ = 1;
    bool packingFailed_ = false;
    bool avoidHint_ = false;
    engine::Size binSize_;
    engine::Rect hintRect_;
    engine::Size cellSize_;
    int passCount_ = 0;
};
