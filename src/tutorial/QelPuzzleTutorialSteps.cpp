// The tutorial's step table and where each step puts its box and arrows.
#include "src/tutorial/QelPuzzleTutorialSteps.h"

#include <array>

#include "src/base/QelPuzzleLayoutMath.h"

namespace {

using Step = QelPuzzleTutorialSteps::Step;
using Target = QelPuzzleTutorialSteps::Target;
using Box = QelPuzzleTutorialSteps::Box;
using Aim = QelPuzzleTutorialSteps::Aim;
using Pieces = QelPuzzleTutorialSteps::Pieces;
using Arrow = QelPuzzleTutorialLayout::Arrow;

// Describes the first stage's tutorial as a constant table and turns a row plus the caller's
// measurements into places for the message box and arrows. A row is looked up by step number; its
// box and aim values then choose which layout function runs. boxCentre gives the preferred place,
// and boxCentreInSight corrects it using the same arrows that the arrows function returns for
// drawing. Nothing here changes after construction, so results depend on the arguments alone.
constexpr int kRaised = QelPuzzleTutorialSteps::kRaisedZ;
constexpr int kRaisedHintLayer = QelPuzzleTutorialSteps::kRaisedHintLayerZ;
// The resting local z orders the steps bring nodes back to.
constexpr int kBoardZ = 1;
constexpr int kTrayZ = 2;
constexpr int kHintLayerZ = 3;
constexpr int kHintButtonZ = 5;

// The arrow image points down unturned: from below it is turned to point up at the board or the
// hint button and bobs upwards; from above it points down at a piece and bobs downwards.
const Arrow kUpAtBoard{{}, 180.0f, {0.0f, 0.6f}, {0.0f, -0.8f}};
const Arrow kUpAtHintButton{{}, 180.0f, {0.0f, 0.6f}, {0.0f, -0.6f}};
// With an image 100 high the arrow rests 110 above the aiming point and bobs down to 50 above it.
const Arrow kDownAtPiece{{}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}};

// Rows must stay in step order without gaps, because puzzleStep finds them by index. Steps 5 to 9
// first put back the z orders the step before raised, then raise their own nodes, so a new step in
// between has to keep that chain intact. Being static, the table outlives every pointer handed
// out.
const std::array<Step, 8>& puzzleSteps() {
    static const std::array<Step, 8> steps{{
        {4, {{Target::Board, kRaised}}, 4, true, Pieces::Untouched, Box::BelowBoard, Aim::Board, kUpAtBoard},
        {5, {{Target::Board, kBoardZ}, {Target::Tray, kRaised}}, 5, true, Pieces::LockAll, Box::AboveTray,
         Aim::EveryPiece, kDownAtPiece},
        {6, {{Target::Tray, kTrayZ}, {Target::HintButton, kRaised}}, 6, false, Pieces::Untouched,
         Box::BelowHintButton, Aim::HintButton, kUpAtHintButton},
        {7, {{Target::HintButton, kHintButtonZ}, {Target::Board, kRaised}, {Target::HintLayer, kRaisedHintLayer}}, 7,
         false, Pieces::OfferHinted, Box::NearHintedPiece, Aim::HintedPiece, kDownAtPiece},
        {8, {{Target::Board, kBoardZ}, {Target::HintLayer, kHintLayerZ}, {Target::HintButton, kRaised}}, 8, false,
         Pieces::Untouched, Box::BelowHintButton, Aim::HintButton, kUpAtHintButton},
        {9, {{Target::HintButton, kHintButtonZ}, {Target::Board, kRaised}, {Target::HintLayer, kRaisedHintLayer}}, 9,
         false, Pieces::OfferHinted, Box::NearHintedPiece, Aim::HintedPiece, kDownAtPiece},
        {10, {}, 10, true, Pieces::Untouched, Box::ScreenCentre, Aim::Nothing, {}},
        {11, {}, 0, false, Pieces::UnlockInTray, Box::Unmoved, Aim::Nothing, {}},
    }};
    return steps;
}

// Copies the style by value, so the arrow kept in the table row is untouched and several pieces
// can share it.
Arrow aimedAt(const Arrow& style, const engine::Vec2& position) {
    Arrow arrow = style;
    arrow.position = position;
    return arrow;
}

}  // namespace

const QelPuzzleTutorialSteps::Step* QelPuzzleTutorialSteps::puzzleStep(int number) {
    // The range is tested before the subtraction: step 3 would give −1, which the cast turns into
    // a huge index that operator[] does not check. Step 4 maps to row 0 and step 11 to row 7.
    if (number < kFirstPuzzleStep || number > kLastPuzzleStep) {
        return nullptr;
    }
    return &puzzleSteps()[static_cast<std::size_t>(number - kFirstPuzzleStep)];
}

std::optional<QelPuzzleTutorialSteps::MenuStep> QelPuzzleTutorialSteps::menuStep(int message) {
    switch (message) {
        case 1:
            // With a reach of 0.35, a button whose scaled touch area is 200 wide has its arrow
            // tips 70 to either side of its centre.
            return MenuStep{1, engine::Vec2(0.5f, 0.53f), 0.35f, true};
        case 2:
            return MenuStep{2, engine::Vec2(0.5f, 0.53f), 0.35f, true};
        case 3:
            return MenuStep{3, engine::Vec2(0.5f, 0.5f), 0.4f, false};
        default:
            return std::nullopt;
    }
}

std::optional<engine::Vec2> QelPuzzleTutorialSteps::boxCentre(const Step& step, const Measures& m) {
    switch (step.box) {
        case Box::BelowBoard:
            return QelPuzzleTutorialLayout::boxBelowBoard(m.boardCentre, m.boardHeight, m.box, m.arrowImage, m.visible);
        case Box::AboveTray:
            return QelPuzzleTutorialLayout::boxAboveTray(m.trayY, m.trayHeight, m.box, m.arrowImage, m.visible);
        case Box::BelowHintButton:
            return QelPuzzleTutorialLayout::boxBelowHintButton(m.hintButton, m.hintTouchHeight, m.box, m.arrowImage,
                                                               m.visible);
        case Box::NearHintedPiece: {
            // front() on an empty vector is undefined, so a step without a hinted piece leaves
            // here.
            if (m.pieces.empty()) {
                return std::nullopt;
            }
            const Piece& piece = m.pieces.front();
            // Beside the piece is tried first. On a visible width of 1000 starting at 0, a piece
            // 200 wide at x 300 puts the far edge of a box 400 wide at 300 + 120 + 400 = 820,
            // inside the 950 limit; a box 600 wide would reach 1020, and the vertical placement
            // below takes over.
            if (auto beside = QelPuzzleTutorialLayout::boxBesidePiece(piece.position, piece.size, piece.anchor, m.box,
                                                                      m.visible)) {
                return beside;
            }
            return QelPuzzleTutorialLayout::boxBelowOrAbovePiece(piece.position, piece.size, piece.anchor, m.box,
                                                                 m.arrowImage, m.visible);
        }
        case Box::ScreenCentre:
            return QelPuzzleLayoutMath::screenPosition(m.visible, 0.5f, 0.5f);
        case Box::Unmoved:
            break;
    }
    return std::nullopt;
}

// Needs the measurements for both the step's box and its aim, since the arrows are computed here
// as well.
std::optional<engine::Vec2> QelPuzzleTutorialSteps::boxCentreInSight(const Step& step, const Measures& m) {
    const std::optional<engine::Vec2> centre = boxCentre(step, m);
    if (!centre) {
        return std::nullopt;
    }
    std::vector<engine::Rect> targets;
    // Of the things a step can aim at, the hint button alone is passed as a target to keep
    // uncovered; for other aims the box is moved off the arrows only.
    if (step.aim == Aim::HintButton) {
        targets.push_back(m.hintButtonDrawn);
    }
    return QelPuzzleTutorialLayout::boxInSight(*centre, m.box, arrows(step, m), m.arrowImage, m.visible, targets, m.ok);
}

std::vector<QelPuzzleTutorialLayout::Arrow> QelPuzzleTutorialSteps::arrows(const Step& step, const Measures& m) {
    std::vector<Arrow> result;
    switch (step.aim) {
        case Aim::Board:
            result.push_back(aimedAt(step.arrow, QelPuzzleTutorialLayout::arrowUnderBoard(m.boardCentre, m.boardHeight)));
            break;
        case Aim::HintButton:
            result.push_back(
                aimedAt(step.arrow, QelPuzzleTutorialLayout::arrowUnderHintButton(m.hintButton, m.hintTouchHeight)));
            break;
        case Aim::EveryPiece:
        case Aim::HintedPiece:
            for (const Piece& piece : m.pieces) {
                // Along x, a piece at 100 with width 80, aim 20 and cells of 20 gives 100 − 24 +
                // 12 + 6 = 94.
                result.push_back(aimedAt(step.arrow, QelPuzzleTutorialLayout::pieceAimingPoint(
                                                         piece.position, piece.size, piece.tutorialPos, m.cell)));
                // Stops after the first piece, the same one boxCentre takes with front(), so box
                // and arrow refer to one piece.
                if (step.aim == Aim::HintedPiece) {
                    break;
                }
            }
            break;
        case Aim::Nothing:
            break;
    }
    return result;
}
