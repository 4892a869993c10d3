// Where the tutorial's message box, its text, its OK button and its arrows go: arithmetic over points and sizes.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Types.h"

// Every function is pure: the callers measure the nodes and pass the numbers. Points are in the
// space of the node that holds the overlay (a screen or the gameplay layer, both at the origin);
// "visible" is the director's visible rectangle in that space.
class QelPuzzleTutorialLayout {
public:
    // One bobbing arrow. `bob` and `offset` are fractions of the arrow image's size; `rotation` is in
    // degrees clockwise, 0 pointing down and 180 up.
    struct Arrow {
        engine::Vec2 position;
        float rotation = 0.0f;
        engine::Vec2 bob;
        engine::Vec2 offset;
    };

    // No box side is drawn smaller than this fraction of the box image.
    static constexpr float kMinimumBoxScale = 0.4f;
    // The text fills this fraction of the box's width, and of its height with or without an OK button.
    static constexpr float kTextWidthShare = 0.85f;
    static constexpr float kTextHeightShareWithOk = 0.65f;
    static constexpr float kTextHeightShareAlone = 0.8f;
    // The text's height in the box, as a fraction of the box height, with and without an OK button.
    static constexpr float kTextHeightWithOk = 0.55f;
    static constexpr float kTextHeightAlone = 0.5f;
    // The OK button sits on the box's lower edge at this fraction of its width.
    static constexpr float kOkButtonWidthFraction = 0.8f;
    // The message text wraps at this fraction of the visible width.
    static constexpr float kTextLineWidthFraction = 0.6f;
    // One bob, and the way back, take this long (seconds).
    static constexpr float kArrowBobTime = 0.7f;
    // A box kept in sight stays this fraction of the visible width and height clear of its edges,
    // so that its rim never sits flush with the screen's edge.
    static constexpr float kSightMargin = 0.02f;
    // A box moved off an arrow keeps this fraction of the arrow image's height between them.
    static constexpr float kArrowGap = 0.1f;

    // --- the message box ------------------------------------------------------------------------
    // The box's scale for a text of `label` size in a box image of `box` size: label ÷ (box × share)
    // per axis, the share being kTextWidthShare across and kTextHeightShareWithOk or ...Alone down;
    // a result of kMinimumBoxScale or less, or a box side of 0 or less, gives kMinimumBoxScale.
    static engine::Vec2 boxScale(const engine::Size& label, const engine::Size& box, bool withOk);
    // Where the text's centre goes in the box's own (unscaled) space.
    static engine::Vec2 textPosition(const engine::Size& box, bool withOk);
    // Where the OK button goes in the box's own (unscaled) space.
    static engine::Vec2 okButtonPosition(const engine::Size& box);
    // What the text and the OK button are scaled by so that they keep their own size in a box of
    // `boxScale`. Both sides must be positive, as boxScale's always are.
    static engine::Vec2 inverseScale(const engine::Vec2& boxScale);

    // --- arrows ---------------------------------------------------------------------------------
    // The arrow's resting place: position + offset × image size, per axis.
    static engine::Vec2 arrowStart(const Arrow& arrow, const engine::Size& arrowImage);
    // How far one bob moves it: bob × image size, per axis.
    static engine::Vec2 arrowBob(const Arrow& arrow, const engine::Size& arrowImage);
    // The menus' arrows at the upper corners of a button at `position` with touch area `touchArea`
    // and scale `scale`: tips `reach` × the scaled touch area off the centre, the top right one always
    // (angle 45), the top left one (angle −45) when `bothCorners`.
    static std::vector<Arrow> buttonArrows(const engine::Vec2& position, const engine::Size& touchArea,
                                           const engine::Vec2& scale, float reach, bool bothCorners);

    // What one arrow covers over its whole bob: its image turned by its rotation (about its middle),
    // at rest and at the far end of the bob.
    static engine::Rect arrowArea(const Arrow& arrow, const engine::Size& arrowImage);

    // --- keeping the box in sight ---------------------------------------------------------------
    // Where a box of `box` size whose placement put its centre at `centre` is drawn: moved up or
    // down off every arrow area it covers, and off every one of `targets` (the buttons the step
    // asks the player to tap), kArrowGap clear of each, on the side its centre lies on (a box above
    // an arrow stays above it) unless only the other side leaves it in sight; then moved inside
    // `visible`, kSightMargin clear of its edges, along each axis (a box larger than that is centred
    // on it). An OK button of `ok` size (zero without one) rides on the box's lower edge
    // (okButtonPosition) and is kept clear and in sight with it. A box already in sight and clear
    // of everything stays put.
    static engine::Vec2 boxInSight(const engine::Vec2& centre, const engine::Size& box,
                                   const std::vector<Arrow>& arrows, const engine::Size& arrowImage,
                                   const engine::Rect& visible, const std::vector<engine::Rect>& targets = {},
                                   const engine::Size& ok = engine::Size::ZERO);

    // --- pieces ---------------------------------------------------------------------------------
    // The point the arrow aims at on a piece's top row, for a piece at `position` (anchor in the
    // middle, tray scale 0.6) of content size `size`, whose top-row aim inside its content is
    // `tutorialPos`, on a board of `cell`-sized cells: position − 0.3 × size + 0.6 × tutorialPos + 0.3 × cell.
    static engine::Vec2 pieceAimingPoint(const engine::Vec2& position, const engine::Size& size,
                                         const engine::Vec2& tutorialPos, const engine::Size& cell);
    // The box's centre beside a piece aimed at `point`: on the side of the screen centre with more
    // room, its far edge 0.6 × the piece's width plus the box's width away. Nullopt when that edge
    // leaves the band from 5 % to 95 % of the visible width (bounds excluded). A piece anchored at
    // x 0 is first measured from its middle.
    static std::optional<engine::Vec2> boxBesidePiece(const engine::Vec2& point, const engine::Size& piece,
                                                      const engine::Vec2& pieceAnchor, const engine::Size& box,
                                                      const engine::Rect& visible);
    // The box's centre below a piece aimed at `point` when the box's lower edge stays above 16 % of
    // the visible height (bound excluded), otherwise above the piece clear of the arrow; always at
    // the visible centre's x. A piece anchored at y 0 is first measured from its middle.
    static engine::Vec2 boxBelowOrAbovePiece(const engine::Vec2& point, const engine::Size& piece,
                                             const engine::Vec2& pieceAnchor, const engine::Size& box,
                                             const engine::Size& arrowImage, const engine::Rect& visible);

    // --- board, tray and hint button ------------------------------------------------------------
    // The box under the board (centre `boardCentre`, height `boardHeight`), the arrow's length below it.
    static engine::Vec2 boxBelowBoard(const engine::Vec2& boardCentre, float boardHeight, const engine::Size& box,
                                      const engine::Size& arrowImage, const engine::Rect& visible);
    // The arrow's tip just under the board, pointing up at it.
    static engine::Vec2 arrowUnderBoard(const engine::Vec2& boardCentre, float boardHeight);
    // The box over the tray (lower edge at `trayY`, height `trayHeight`), an arrow's length above it.
    static engine::Vec2 boxAboveTray(float trayY, float trayHeight, const engine::Size& box,
                                     const engine::Size& arrowImage, const engine::Rect& visible);
    // The box under the hint button (centre `hint`, touch area height `touchHeight`).
    static engine::Vec2 boxBelowHintButton(const engine::Vec2& hint, float touchHeight, const engine::Size& box,
                                           const engine::Size& arrowImage, const engine::Rect& visible);
    // The arrow's tip just under the hint button, pointing up at it.
    static engine::Vec2 arrowUnderHintButton(const engine::Vec2& hint, float touchHeight);
};
