// Maximal-rectangles packing with best-area fit, and the spacing and scale tuning around it.
#include "src/levels/QelPuzzleBestFitPacker.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace {

// Truncation toward zero as an int cast does, kept inside the int range so that absurd sizes give
// a poor score instead of undefined behaviour.
int truncated(float value) {
    // Every comparison with NaN is false, so a NaN would slip through both range checks below and
    // reach the cast; it has to be caught first.
    if (std::isnan(value)) {
        return QelPuzzleBestFitPacker::noFit;
    }
    // A float cannot hold 2147483647 exactly, so this literal is really 2147483648. The largest
    // float below it, 2147483520, still casts without overflow.
    if (value >= 2147483647.0f) {
        return QelPuzzleBestFitPacker::noFit;
    }
    if (value <= -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(value);
}

}  // namespace

bool QelPuzzleBestFitPacker::pack(std::vector<QelPuzzlePackItem> items, const engine::Size& binSize,
                                  const engine::Size& cellSize, const std::optional<engine::Rect>& hintRect) {
    // All state from an earlier pack() is replaced here, so one packer can be used again. Results
    // are read back through getItems(), in the order the items came in.
    items_ = std::move(items);
    binSize_ = binSize;
    cellSize_ = cellSize;
    avoidHint_ = hintRect.has_value();
    hintRect_ = hintRect.value_or(engine::Rect::ZERO);
    freeRects_.assign(1, engine::Rect(engine::Vec2::ZERO, binSize_));
    spacing_ = 1;
    packingFailed_ = false;
    passCount_ = 0;
    return runAlgorithm();
}

bool QelPuzzleBestFitPacker::runAlgorithm() {
    // Without items every pass "succeeds" and the free bin would keep widening the spacing forever.
    if (items_.empty()) {
        return true;
    }
    for (;;) {
        ++passCount_;
        if (runPass()) {
            // Once a pass has failed the spacing must not grow again, or the loop could swing
            // between a spacing that fits and one that does not.
            if (packingFailed_) {
                return true;
            }
            // Counted on what this pass left free, so it has to happen before restartAlgorithm()
            // frees the bin. With spacing 1 and three roomy rectangles the next pass uses 4; if
            // that fails, 3 and then 2 are tried.
            const int roomy = countRoomyFreeRects();
            spacing_ += roomy;
            if (roomy == 0) {
                return true;
            }
        } else {
            packingFailed_ = true;
            // Spacing is given up before size: pieces begin to shrink once the spacing is down to
            // 1, and it stays 1 from then on.
            if (spacing_ >= 2) {
                --spacing_;
            } else {
                bool shrunk = false;
                for (QelPuzzlePackItem& item : items_) {
                    if (item.scaleX > minScale) {
                        // The y scale is overwritten from the x scale, so an item at 1.0 by 0.9
                        // becomes 0.95 by 0.95. Items already at minScale or below are left alone
                        // while larger ones go on shrinking.
                        item.scaleX = item.scaleY = item.scaleX - shrinkStep;
                        shrunk = true;
                    }
                }
                if (!shrunk) {
                    const auto unplaced = std::count_if(items_.begin(), items_.end(),
                                                        [](const QelPuzzlePackItem& item) { return !item.packed; });
                    engine::Log::format(
                        "QelPuzzleBestFitPacker: %d of %d pieces do not fit a %.1f x %.1f tray even at "
                        "scale %.2f; they stay off screen",
                        static_cast<int>(unplaced), static_cast<int>(items_.size()), binSize_.width,
                        binSize_.height, minScale);
                    // Returning before restartAlgorithm() is what keeps the places found by the
                    // last pass.
                    return false;
                }
            }
        }
        restartAlgorithm();
    }
}

void QelPuzzleBestFitPacker::restartAlgorithm() {
    for (QelPuzzlePackItem& item : items_) {
        // The old rect is not cleared, so it means something only while packed is true.
        item.packed = false;
        item.sentAway = true;
    }
    freeRects_.assign(1, engine::Rect(engine::Vec2::ZERO, binSize_));
}

bool QelPuzzleBestFitPacker::runPass() {
    // The restart frees the whole bin, so the hint area has to be cut out anew in each pass. It is
    // cut at its given size, without spacing.
    if (avoidHint_) {
        place_rect(hintRect_);
    }
    // Indices are used up instead of items, so items_ keeps the caller's order.
    std::vector<std::size_t> remaining(items_.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    while (!remaining.empty()) {
        int bestScore = noFit;
        int bestTieScore = noFit;
        std::optional<std::size_t> best;  // position in `remaining`
        engine::Rect bestRect;
        for (std::size_t r = 0; r < remaining.size(); ++r) {
            const QelPuzzlePackItem& item = items_[remaining[r]];
            // A piece 50.6 wide at scale 0.5 with spacing 2 needs 25.3 + 2 = 27.3, which becomes
            // 27.
            const int width = truncated(item.contentSize.width * item.scaleX + static_cast<float>(spacing_));
            const int height = truncated(item.contentSize.height * item.scaleY + static_cast<float>(spacing_));
            int areaFit = noFit;
            int shortSideFit = noFit;
            const engine::Rect rect = bestFitAlgorithm(width, height, areaFit, shortSideFit);
            // An item without room does not end the pass. The others are still placed, and the
            // pass fails when none of the remaining items fits.
            if (areaFit == noFit) {
                continue;
            }
            // Strictly better only: an equal score keeps the earlier piece.
            if (areaFit < bestScore || (areaFit == bestScore && shortSideFit < bestTieScore)) {
                bestScore = areaFit;
                bestTieScore = shortSideFit;
                best = r;
                bestRect = rect;
            }
        }
        if (!best) {
            return false;
        }
        place_rect(bestRect);
        QelPuzzlePackItem& placed = items_[remaining[*best]];
        placed.packed = true;
        placed.sentAway = false;
        placed.rect = bestRect;
        // An erase that keeps the order is needed here: swapping with the last entry would break
        // the rule that ties go to the earlier piece.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(*best));
    }
    return true;
}

int QelPuzzleBestFitPacker::countRoomyFreeRects() const {
    // Free rectangles may overlap, so one open area can count more than once: an L-shaped space
    // gives two rectangles sharing its corner.
    return static_cast<int>(std::count_if(freeRects_.begin(), freeRects_.end(), [this](const engine::Rect& rect) {
        return rect.size.width > cellSize_.width && rect.size.height > cellSize_.height;
    }));
}

engine::Rect QelPuzzleBestFitPacker::bestFitAlgorithm(int width, int height, int& areaFit, int& shortSideFit) const {
    engine::Rect best(0.0f, 0.0f, 0.0f, 0.0f);
    areaFit = noFit;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    for (const engine::Rect& free : freeRects_) {
        // An exact fit is allowed and scores 0 on both counts.
        if (free.size.width < w || free.size.height < h) {
            continue;
        }
        // The item's area is an int product; the free area and the difference are floats.
        const int area = truncated(free.size.width * free.size.height - static_cast<float>(width * height));
        const int shortSide =
            std::min(truncated(std::fabs(free.size.width - w)), truncated(std::fabs(free.size.height - h)));
        if (area < areaFit || (area == areaFit && shortSide < shortSideFit)) {
            best = engine::Rect(free.origin.x, free.origin.y, w, h);
            areaFit = area;
            shortSideFit = shortSide;
        }
    }
    return best;
}

void QelPuzzleBestFitPacker::place_rect(const engine::Rect& used) {
    // Leftovers are appended while splitting; only the rectangles present at the start are visited.
    std::size_t toVisit = freeRects_.size();
    for (std::size_t i = 0; i < toVisit;) {
        const engine::Rect free = freeRects_[i];  // a copy: splitting appends and may reallocate
        if (split_free_node(free, used)) {
            // The erase moves the next rectangle into place i, so i stays. Lowering toVisit keeps
            // the appended leftovers out of the loop; they lie outside the used area and need no
            // split.
            freeRects_.erase(freeRects_.begin() + static_cast<std::ptrdiff_t>(i));
            --toVisit;
        } else {
            ++i;
        }
    }
    // Pruning waits until all splits are done, because leftovers of different free rectangles can
    // lie inside each other.
    prune_free_list();
}

bool QelPuzzleBestFitPacker::split_free_node(const engine::Rect& freeRect, const engine::Rect& used) {
    const float fx = freeRect.origin.x, fy = freeRect.origin.y;
    const float fw = freeRect.size.width, fh = freeRect.size.height;
    const float ux = used.origin.x, uy = used.origin.y;
    const float uw = used.size.width, uh = used.size.height;
    if (ux >= fx + fw || ux + uw <= fx || uy >= fy + fh || uy + uh <= fy) {
        return false;
    }
    // The leftovers are full-length strips that overlap at the corners. Free (0, 0, 100, 100) with
    // used (20, 30, 40, 20) gives (0, 0, 100, 30) below, (0, 50, 100, 50) above, (0, 0, 20, 100)
    // left and (60, 0, 40, 100) right.
    if (ux < fx + fw && ux + uw > fx) {
        if (uy > fy && uy < fy + fh) {
            freeRects_.emplace_back(fx, fy, fw, uy - fy);
        }
        if (uy + uh < fy + fh) {
            freeRects_.emplace_back(fx, uy + uh, fw, fy + fh - (uy + uh));
        }
    }
    if (uy < fy + fh && uy + uh > fy) {
        if (ux > fx && ux < fx + fw) {
            freeRects_.emplace_back(fx, fy, ux - fx, fh);
        }
        if (ux + uw < fx + fw) {
            freeRects_.emplace_back(ux + uw, fy, fx + fw - (ux + uw), fh);
        }
    }
    return true;
}

void QelPuzzleBestFitPacker::prune_free_list() {
    for (std::size_t i = 0; i < freeRects_.size(); ++i) {
        for (std::size_t j = i + 1; j < freeRects_.size(); ++j) {
            // Of two identical rectangles this test drops the earlier, so one copy survives.
            if (is_contained_in(freeRects_[i], freeRects_[j])) {
                // The rectangle that moves into place i is looked at next, against all after it.
                freeRects_.erase(freeRects_.begin() + static_cast<std::ptrdiff_t>(i));
                // At i = 0 the unsigned index wraps round, and the loop's ++i brings it back to 0.
                --i;
                break;
            }
            if (is_contained_in(freeRects_[j], freeRects_[i])) {
                freeRects_.erase(freeRects_.begin() + static_cast<std::ptrdiff_t>(j));
                --j;
            }
        }
    }
}

bool QelPuzzleBestFitPacker::is_contained_in(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x >= b.origin.x && a.origin.y >= b.origin.y &&
           a.origin.x + a.size.width <= b.origin.x + b.size.width &&
           a.origin.y + a.size.height <= b.origin.y + b.size.height;
}

float QelPuzzleBestFitPacker::getSmallestScale() const {
    // Without items min_element would return end(), which must not be dereferenced.
    if (items_.empty()) {
        return 1.0f;
    }
    return std::min_element(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
               return a.scaleX < b.scaleX;
           })->scaleX;
}
