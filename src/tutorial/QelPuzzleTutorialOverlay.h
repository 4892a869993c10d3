// What the puzzle's tutorial steps need of the tutorial overlay (message box, OK button, arrows,
// dimming layer), and where such overlays come from.
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The tutorial overlay implements this and enters its maker at launch; without a maker the puzzle
// plays its tutorial stage with no overlay (the rules still apply: only correct drops are kept).
class QelPuzzleTutorialOverlay {
public:
    // Tag of the overlay node.
    static constexpr int kOverlayTag = 600010;
    // Returns a new autoreleased overlay, or null.
    using Maker = std::function<QelPuzzleTutorialOverlay*()>;

    virtual ~QelPuzzleTutorialOverlay() = default;

    static void setMaker(Maker maker);
    // A new overlay, or null without a maker.
    static QelPuzzleTutorialOverlay* make();
    // The world rectangle `node` is drawn over (its content, scaled and placed in its parent): what
    // a message box must leave uncovered when the node is the button its step talks about.
    static engine::Rect drawnRect(const engine::Node* node);

    // The overlay's own node, which its owner adds to the tree.
    virtual engine::Node* getOverlayNode() = 0;
    // The dimming, touch-swallowing layer, added to `node` under the overlay.
    virtual void addTransprantLayer(engine::Node* node) = 0;
    // Shows message `contentIndex`; with a callback an OK button runs it, without one the step waits
    // for a game action.
    virtual void addTutorialContent(int contentIndex, std::function<void()> okCallback) = 0;
    // A bobbing arrow at `position` + offset × arrow size, turned by `rotation` degrees, moving by
    // bob × arrow size and back.
    virtual void addArrow(const engine::Vec2& position, float rotation, const engine::Vec2& bob,
                          const engine::Vec2& offset) = 0;
    // Arrows removed; overlay and dimming hidden.
    virtual void resetUI() = 0;
    // Overlay and dimming taken out of the tree.
    virtual void removeTutorial() = 0;
    // The message box's size on screen.
    virtual engine::Size getDisplaySize() = 0;
    virtual void setDisplayPosition(const engine::Vec2& centre) = 0;
    // The size of the arrow image.
    virtual engine::Size getArrowSize() = 0;
    // The OK button's size on screen while it is shown, else zero (an overlay without one).
    virtual engine::Size getOkButtonSize() { return engine::Size::ZERO; }
};
