// The tutorial's steps as data: what each raises or lowers, its message, and where its box and arrows go.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Types.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"

// Steps 1 to 3 belong to the main, level and stage menus, 4 to 11 to the first stage (the gameplay
// layer shows them one after the other). The table is fixed; the placement functions are pure and
// take what the caller measured.
class QelPuzzleTutorialSteps {
public:
    // Local z orders: the overlay and a lifted button in a menu; the overlay and a raised node in
    // the puzzle (the dimming layer lies at QelPuzzleTutorialUI::kTransparentLayerZ below both).
    static constexpr int kMenuOverlayZ = 300;
    static constexpr int kMenuButtonZ = 301;
    static constexpr int kPuzzleOverlayZ = 302;
    static constexpr int kRaisedZ = 301;
    // The hint overlays go above the raised board while the hinted piece is offered.
    static constexpr int kRaisedHintLayerZ = 303;
    static constexpr int kFirstPuzzleStep = 4;
    static constexpr int kLastPuzzleStep = 11;

    // What the puzzle's steps raise and lower: board, tray and hint overlay layer in the gameplay
    // layer, the hint button in the gameplay menu.
    enum class Target { Board, Tray, HintLayer, HintButton };
    struct ZOrder {
        Target target;
        int z;
        bool operator==(const ZOrder&) const = default;
    };
    // Where the message box's centre goes.
    enum class Box { Unmoved, BelowBoard, AboveTray, BelowHintButton, NearHintedPiece, ScreenCentre };
    // What the arrows point at.
    enum class Aim { Nothing, Board, EveryPiece, HintButton, HintedPiece };
    // What the step does to the pieces.
    enum class Pieces {
        Untouched,
        // Every piece is locked.
        LockAll,
        // The piece of the latest hint is unlocked, lifted into the gameplay layer at kRaisedZ keeping
        // its place on screen and made at home there. Without such a piece the step shows nothing.
        OfferHinted,
        // Every piece still in the tray is unlocked.
        UnlockInTray
    };

    struct Step {
        int number = 0;
        // Applied in this order before the message.
        std::vector<ZOrder> zOrders;
        // The text "kTutorial_" + message; 0 for none.
        int message = 0;
        // The OK button moves on to the next step; without it a game action does.
        bool ok = false;
        Pieces pieces = Pieces::Untouched;
        Box box = Box::Unmoved;
        Aim aim = Aim::Nothing;
        // Rotation, bob and offset of every arrow of the step (the position comes from `aim`).
        QelPuzzleTutorialLayout::Arrow arrow;
    };

    // A piece as the placement needs it: position (world space in step 5, the gameplay layer's space
    // in steps 7 and 9), content size, anchor point and tutorial aiming point inside its content.
    struct Piece {
        engine::Vec2 position;
        engine::Size size;
        engine::Vec2 anchor;
        engine::Vec2 tutorialPos;
    };

    // What the caller measured, after the step's message is laid out. Only what the step's box and
    // aim use needs filling in.
    struct Measures {
        engine::Rect visible;
        engine::Size arrowImage;
        // The box's size on screen (QelPuzzleTutorialOverlay::getDisplaySize).
        engine::Size box;
        // The board's cell layer: centre in world space and content height.
        engine::Vec2 boardCentre;
        float boardHeight = 0.0f;
        // The tray's y position and content height.
        float trayY = 0.0f;
        float trayHeight = 0.0f;
        // The hint button's position and its touch area's height, and where it is drawn.
        engine::Vec2 hintButton;
        float hintTouchHeight = 0.0f;
        engine::Rect hintButtonDrawn;
        // The OK button's size on screen; zero for a step without one.
        engine::Size ok;
        // The board's cell size.
        engine::Size cell;
        // Step 5: every piece; steps 7 and 9: the hinted piece alone.
        std::vector<Piece> pieces;
    };

    // A menu's first-visit message: its box centred at the screen fractions `boxAt`, arrows from
    // the lifted button's upper corners (QelPuzzleTutorialLayout::buttonArrows).
    struct MenuStep {
        int message = 0;
        engine::Vec2 boxAt;
        float reach = 0.0f;
        bool bothCorners = false;
    };

    // The puzzle's step `number`, or null outside kFirstPuzzleStep…kLastPuzzleStep (such steps show nothing).
    static const Step* puzzleStep(int number);
    // The menu step of message 1 (main menu), 2 (level menu) or 3 (stage menu); nullopt otherwise.
    static std::optional<MenuStep> menuStep(int message);

    // The box's centre for `step`; nullopt when the step leaves the box where it is. A step near the
    // hinted piece without a piece in `measures` gives nullopt too.
    static std::optional<engine::Vec2> boxCentre(const Step& step, const Measures& measures);
    // Where the box of `step` is drawn: boxCentre kept wholly inside the visible area, off the
    // step's arrows and, with its OK, off the hint button when the step points at it
    // (QelPuzzleTutorialLayout::boxInSight); nullopt where boxCentre gives none.
    static std::optional<engine::Vec2> boxCentreInSight(const Step& step, const Measures& measures);
    // The arrows of `step`, in the order they are added (one per measured piece for EveryPiece).
    static std::vector<QelPuzzleTutorialLayout::Arrow> arrows(const Step& step, const Measures& measures);
};
