// The scroll-to-node script command.
#include "src/scripting/QelPuzzleScrollScriptCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/driver/NodeSelector.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "src/base/QelPuzzleLayoutMath.h"
#include "src/ui/QelPuzzleScrollPhysics.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Down, moves and up must all carry this one id to form a single drag.
constexpr int kFingerId = 9;
// At 0.4 of the window per stroke, 40 strokes cover about 16 window lengths when the content
// follows the finger one to one; a node farther off ends in the last error of scrollToNode.
constexpr int kMaxStrokes = 40;
constexpr int kStepsPerStroke = 8;
// A stroke covers at most this share of the window, so that the finger stays inside it.
constexpr float kStrokeShare = 0.4f;
// Long enough for a coast to die out and a spring-back to finish.
constexpr double kSettleSeconds = 0.5;
// How far past the start threshold the lead goes, to stay clear of rounding.
constexpr float kLeadMargin = 1.5f;
// A node flush with the window's edge counts as inside: world positions carry float rounding.
constexpr float kEdgeTolerance = 0.01f;

// Begins at the parent, so a scroll view that is itself the target is not its own container. With
// nested views the innermost one wins.
const QelPuzzleScrollView* owningScrollView(const engine::Node& node) {
    for (const engine::Node* ancestor = node.getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (const auto* view = dynamic_cast<const QelPuzzleScrollView*>(ancestor)) {
            return view;
        }
    }
    return nullptr;
}

// Covers the node's own content size only; children that stick out of it do not count.
Rect worldBounds(const engine::Node& node) {
    return node.getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node.getContentSize()));
}

// How far the content must move on one axis to bring [low, high] into [windowLow, windowHigh].
float shortfall(float low, float high, float windowLow, float windowHigh) {
    // With a window of 100 to 500, a node at 40 to 90 needs +60, one at 480 to 560 needs -60, and
    // one inside needs 0. The node must fit the window, or curing one end would push out the
    // other.
    if (low < windowLow) {
        return windowLow - low;
    }
    if (high > windowHigh) {
        return windowHigh - high;
    }
    return 0.0f;
}

// World points the finger must travel to pass the start threshold of `view`.
float leadLength(const QelPuzzleScrollView& view, const Rect& window) {
    const engine::Director* director = engine::Director::getInstance();
    // Turns the threshold from inches to pixels to points, then to world units. Say it comes to 10
    // pixels: at scale 2 that is 5 points, in a view 200 high shown 300 high it is 7.5, and with
    // the margin and the extra point the lead is 12.25.
    const float pixelsPerPoint = (director->getScaleX() + director->getScaleY()) / 2.0f;
    const float thresholdPoints =
        QelPuzzleScrollPhysics::kStartThresholdInches * engine::Application::getInstance().getScreenDpi() / pixelsPerPoint;
    const float viewHeight = view.getViewSize().height;
    // A view without height would divide by zero, so it counts as unscaled.
    const float worldPerViewPoint = viewHeight > 0.0f ? window.size.height / viewHeight : 1.0f;
    return thresholdPoints * worldPerViewPoint * kLeadMargin + 1.0f;
}

void stroke(engine::TestDriver& driver, const Rect& window, const Vec2& movement, float lead) {
    // Movement must not be zero, as it gives the lead its direction; scrollToNode returns before
    // that case gets here.
    const Vec2 leadIn = movement.getNormalized() * lead;
    const Vec2 centre(window.getMidX(), window.getMidY());
    // Centres the whole path in the window. For a movement of 100, a lead of 20 and a centre at
    // 300, the finger goes down at 240, leads to 260 and ends at 360.
    const Vec2 start = centre - (leadIn + movement) * 0.5f;
    driver.touchDown(start, kFingerId);
    driver.touchMove(start + leadIn, kFingerId);
    Vec2 finger = start + leadIn;
    for (int step = 1; step <= kStepsPerStroke; ++step) {
        // Worked out from the start each time rather than added up, so the last step lands exactly
        // on the full movement.
        finger = start + leadIn + movement * (static_cast<float>(step) / kStepsPerStroke);
        driver.touchMove(finger, kFingerId);
        driver.advanceFrames(1);
    }
    driver.touchMove(finger, kFingerId);
    driver.touchUp(finger, kFingerId);
    driver.advanceSeconds(kSettleSeconds);
}

}  // namespace

// Measures, drags and measures again, so a stroke that falls short or overshoots is corrected by
// the next one instead of being trusted.
std::optional<std::string> QelPuzzleScrollScriptCommands::scrollToNode(engine::TestDriver& driver,
                                                                       const engine::NodeSelector& selector) {
    // Where the node stood before the last stroke. Empty on the first pass, so the check for a
    // node that did not move cannot fire before anything was dragged.
    std::optional<Rect> before;
    // One pass more than there are strokes: the last only checks where the final stroke left the
    // node.
    for (int strokes = 0; strokes <= kMaxStrokes; ++strokes) {
        // Found afresh each time: a stroke may have changed the tree.
        const std::vector<engine::TreeDump::Entry> tree = driver.describeTree();
        const engine::TreeDump::Entry* entry = selector.findFirstVisible(tree);
        if (entry == nullptr) {
            return "no visible node matches";
        }
        const engine::Node& node = *entry->node;
        const QelPuzzleScrollView* view = owningScrollView(node);
        if (view == nullptr) {
            return "the node is not inside a scroll view";
        }
        const Rect window = view->getViewRect();
        const Rect target = worldBounds(node);
        const Rect tolerantWindow(window.getMinX() - kEdgeTolerance, window.getMinY() - kEdgeTolerance,
                                  window.size.width + 2 * kEdgeTolerance, window.size.height + 2 * kEdgeTolerance);
        if (QelPuzzleLayoutMath::rectContainsRect(tolerantWindow, target)) {
            return std::nullopt;
        }
        // Only an exactly unchanged rectangle counts as stuck; any movement, however small, earns
        // another stroke.
        if (before == target) {
            return "the scroll view did not move the node (it is at the end of its content)";
        }
        if (strokes == kMaxStrokes) {
            break;
        }
        // A direction that is neither purely vertical nor purely horizontal turns on both axes.
        const bool horizontal = view->getDirection() != QelPuzzleScrollView::DIRECTION_VERTICAL;
        const bool vertical = view->getDirection() != QelPuzzleScrollView::DIRECTION_HORIZONTAL;
        if ((horizontal && target.size.width > window.size.width) ||
            (vertical && target.size.height > window.size.height)) {
            return "the node is larger than the scroll view's window";
        }
        Vec2 needed;
        if (horizontal) {
            needed.x = shortfall(target.getMinX(), target.getMaxX(), window.getMinX(), window.getMaxX());
        }
        if (vertical) {
            needed.y = shortfall(target.getMinY(), target.getMaxY(), window.getMinY(), window.getMaxY());
        }
        // The node fits on the axes that scroll and lies inside there, yet the window does not
        // contain it, so it must stick out on the other axis, where no drag can help.
        if (needed == Vec2::ZERO) {
            return "the node lies outside the window across the axis the view does not scroll";
        }
        const Vec2 reach = Vec2(window.size.width, window.size.height) * kStrokeShare;
        // Limits each axis on its own. In a window 300 wide the reach is 120, so a need of 500
        // takes strokes of 120, 120, 120, 120 and 20.
        const Vec2 movement(std::clamp(needed.x, -reach.x, reach.x), std::clamp(needed.y, -reach.y, reach.y));
        const float lead = leadLength(*view, window);
        before = target;
        stroke(driver, window, movement, lead);
    }
    return "the node is still not inside the window after " + std::to_string(kMaxStrokes) + " strokes";
}

void QelPuzzleScrollScriptCommands::registerCommands(engine::ScriptRunner& runner) {
    runner.registerCommand("scroll-to-node", [&runner](const std::vector<std::string>& arguments) -> std::optional<std::string> {
        if (arguments.size() != 1) {
            return "scroll-to-node takes one selector";
        }
        const auto selector = engine::NodeSelector::parse(arguments[0]);
        if (!selector) {
            return "not a selector: " + arguments[0];
        }
        // The bare reason gets the command and selector put in front, so the script's error says
        // which line of work failed.
        if (auto problem = scrollToNode(runner.driver(), *selector)) {
            return "scroll-to-node " + arguments[0] + ": " + *problem;
        }
        return std::nullopt;
    });
}
