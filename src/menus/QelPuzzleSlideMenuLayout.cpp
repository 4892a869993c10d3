// Side-menu geometry and slide distance.
#include "src/menus/QelPuzzleSlideMenuLayout.h"

#include <algorithm>

namespace QelPuzzleSlideMenuLayout {
namespace {

constexpr float kMovableShare = 0.55f;
constexpr float kEntryXShare = 0.44f;
constexpr float kEntryWidthShare = 0.98f;
constexpr float kTallAspect = 1.6f;
constexpr float kTallRowShare = 0.7f;
constexpr float kRowShare = 0.6f;
constexpr float kRowSpacing = 1.2f;
constexpr float kTopShare = 0.85f;
constexpr float kCloseShare = 0.95f;
// A label pushes the distance to this share of its right end.
constexpr float kLabelReach = 0.65f;
// The rest factor in the single precision of the arithmetic below.
constexpr auto kRest = static_cast<float>(kRestFactor);
// What the open menu keeps clear of the visible area's edges.
constexpr float kEdgeMargin = 6.0f;

}  // namespace

std::vector<Entry> entries(bool consentDialogShown) {
    std::vector<Entry> list = {Entry::MoreApps, Entry::Sound, Entry::Rate, Entry::Help, Entry::InviteFriends,
                               Entry::Share};
    if (consentDialogShown) {
        list.push_back(Entry::DataSettings);
    }
    list.push_back(Entry::Language);
    return list;
}

Geometry::Geometry(const engine::Size& visibleSize, const engine::Size& icon)
    : visible(visibleSize),
      iconSize(icon),
      movablePos(kMovableShare * visibleSize.width),
      entryX(kEntryXShare * movablePos),
      rowHeight(icon.height *
                (visibleSize.width > 0.0f && visibleSize.height / visibleSize.width >= kTallAspect ? kTallRowShare
                                                                                                    : kRowShare)),
      entrySize(kEntryWidthShare * movablePos, rowHeight) {}

float Geometry::entryY(int index) const {
    return kTopShare * visible.height - static_cast<float>(index) * kRowSpacing * rowHeight;
}

float Geometry::closeY() const {
    return kCloseShare * visible.height;
}

float Geometry::entryLabelLimit() const {
    const float width = entrySize.width;
    // The icon's left edge, with the menu at rest, inside the left margin bounds the distance ...
    const float iconInset = entryX + (kIconAt - 0.5f) * width - 0.5f * iconSize.width;
    const float widestDistance = (visible.width + iconInset - kEdgeMargin) / kRest;
    // ... which a label of width w raises to at most 0.65 × (its start + w) plus the two entryX steps.
    const float leftBound = (widestDistance - 2.0f * entryX) / kLabelReach - kLabelAt * width;
    // The label's right end, with the distance at least 0.65 × its right end plus one entryX step,
    // before the right margin.
    const float labelStart = entryX + (kLabelAt - 0.5f) * width;
    const float rightBound = (kRest * (kLabelReach * kLabelAt * width + entryX) - labelStart - kEdgeMargin) /
                             (1.0f - kRest * kLabelReach);
    return std::max(0.0f, std::min(leftBound, rightBound));
}

float Geometry::closeLabelLimit(float distance) const {
    // closeX puts the label's right end at W − 0.05 × distance − 0.2 × width + 0.35 × its width.
    const float slack = (kRest - 1.0f) * distance + (0.5f - kCloseLabelAt) * entrySize.width - kEdgeMargin;
    return std::max(0.0f, slack / (1.0f - kLabelReach));
}

float Geometry::closeX(float distance, float labelWidth) const {
    return distance - kLabelReach * labelWidth;
}

float distanceToMove(float entryX, const std::vector<LabelExtent>& labels) {
    float distance = entryX;
    for (const LabelExtent& label : labels) {
        distance = std::max(distance, kLabelReach * label.labelRight);
        if (label.entry == Entry::Share || label.entry == Entry::Language) {
            distance += entryX;
        }
    }
    return distance;
}

}  // namespace QelPuzzleSlideMenuLayout
