// The side menu's arithmetic: its entries, row heights, how far it slides and how wide its labels may
// be, in plain numbers.
#pragma once

#include <vector>

#include "engine/base/Types.h"

// Pure functions; the side menu calls them with its nodes' sizes. Lengths are in design points, x
// in the menu node's space (its origin at the right edge of the visible area while it is closed).
namespace QelPuzzleSlideMenuLayout {

enum class Entry { MoreApps, Sound, Rate, Help, InviteFriends, Share, DataSettings, Language };

// Where the menu puts an entry's icon and label, and the close entry's label, as shares of the
// entry's width; and how many slide distances left of where it started the open menu rests. The
// menu places its nodes by these and the label limits below are worked out from them.
inline constexpr float kIconAt = 0.2f;
inline constexpr float kLabelAt = 0.37f;
inline constexpr float kCloseLabelAt = 0.3f;
inline constexpr double kRestFactor = 1.05;

// Top to bottom; the data-settings entry only once the consent prompt has been shown.
std::vector<Entry> entries(bool consentDialogShown);

// The menu's geometry on a visible area `visible` with entry icons of `iconSize`.
struct Geometry {
    Geometry(const engine::Size& visible, const engine::Size& iconSize);

    engine::Size visible;
    engine::Size iconSize;
    // 0.55 of the visible width.
    float movablePos;
    // Where the entries' centres sit (0.44 of movablePos); also the distance's start.
    float entryX;
    // The icon height × 0.7 on screens at least 1.6 times as tall as wide, × 0.6 on others.
    float rowHeight;
    // Content and touch size of every entry: 0.98 of movablePos wide, one row high.
    engine::Size entrySize;

    // The centre height of entry `index` (0 = top), from the visible origin's y: 0.85 of the height,
    // each further entry 1.2 rows lower.
    float entryY(int index) const;
    // The close entry's height: 0.95 of the height.
    float closeY() const;

    // The widest an entry's label may be drawn so that, with the menu open, the entry's icon stays
    // inside the visible area and its label ends before the right edge (whatever the others' widths).
    float entryLabelLimit() const;
    // The widest the close entry's label may be drawn, for a menu that slides by `distance`.
    float closeLabelLimit(float distance) const;
    // The close entry's centre x: its label ends near the slide distance.
    float closeX(float distance, float labelWidth) const;
};

// One entry's contribution to the slide distance: the right end of its label in the entry's space.
struct LabelExtent {
    Entry entry;
    float labelRight;
};

// Starts at entryX; each entry raises it to 0.65 × its label's right end where that is more; entryX
// is added after the share entry and again after the language entry.
float distanceToMove(float entryX, const std::vector<LabelExtent>& labels);

}  // namespace QelPuzzleSlideMenuLayout
