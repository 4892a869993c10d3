// Tutorial placement arithmetic.
#include "src/tutorial/QelPuzzleTutorialLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/base/QelPuzzleLayoutMath.h"

namespace {

// The band the box beside a piece must keep its far edge in, and the lowest edge of a box below one.
constexpr float kSideBandLeft = 0.05f;
constexpr float kSideBandRight = 0.95f;
// A fraction of the visible height; a box that would reach down to it or lower goes above the
// piece instead.
constexpr float kBelowPieceFloor = 0.16f;
// A piece lies at tray scale 0.6 about its middle: 0.3 is half of it, 0.6 the whole.
constexpr float kHalfTrayScale = 0.3f;
// Must stay twice kHalfTrayScale: pieceAimingPoint() uses both for the same scale.
constexpr float kTrayScale = 0.6f;
// Clearances in the layouts, as fractions of the piece, board, box or hint button.
constexpr float kPieceClearance = 0.6f;
constexpr float kArrowClearance = 0.6f;
constexpr float kBoardClearance = 0.6f;
// Half a board height reaches the board's lower edge, so the tip stands 0.05 of the height below
// it.
constexpr float kBoardArrowTip = 0.55f;
// Half the box and a tenth more: the tenth is the gap left at the box's near edge.
constexpr float kBoxHalfPlus = 0.6f;
constexpr float kHintArrowTip = 0.6f;

float centreX(const engine::Rect& visible) {
    return QelPuzzleLayoutMath::screenPosition(visible, 0.5f, 0.5f).x;
}

// The scale at which the label fills `share` of the box: label 300, box 200 and share 0.75 give
// 300 / 150 = 2, if that is above the minimum. A box without size gets the minimum too, which also
// avoids dividing by zero.
float scaleFor(float label, float box, float share) {
    if (box <= 0.0f) {
        return QelPuzzleTutorialLayout::kMinimumBoxScale;
    }
    const float scale = label / (box * share);
    return scale <= QelPuzzleTutorialLayout::kMinimumBoxScale ? QelPuzzleTutorialLayout::kMinimumBoxScale : scale;
}

// Rectangles that merely touch do not overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) > std::max(a.getMinX(), b.getMinX()) &&
           std::min(a.getMaxY(), b.getMaxY()) > std::max(a.getMinY(), b.getMinY());
}

engine::Rect rectAround(const engine::Vec2& centre, const engine::Size& size) {
    return {centre.x - 0.5f * size.width, centre.y - 0.5f * size.height, size.width, size.height};
}

// The centre coordinate that keeps a span of `length` inside [low, high]; the middle when it cannot fit.
float inside(float centre, float length, float low, float high) {
    if (length >= high - low) {
        return 0.5f * (low + high);
    }
    return std::clamp(centre, low + 0.5f * length, high - 0.5f * length);
}

}  // namespace

// Width and height are scaled independently, so the box may change its proportions. The OK button
// affects only the share of the height left to the text.
engine::Vec2 QelPuzzleTutorialLayout::boxScale(const engine::Size& label, const engine::Size& box, bool withOk) {
    return {scaleFor(label.width, box.width, kTextWidthShare),
            scaleFor(label.height, box.height, withOk ? kTextHeightShareWithOk : kTextHeightShareAlone)};
}

engine::Vec2 QelPuzzleTutorialLayout::textPosition(const engine::Size& box, bool withOk) {
    return {0.5f * box.width, (withOk ? kTextHeightWithOk : kTextHeightAlone) * box.height};
}

// Height 0 puts the button's centre on the box's lower edge; boxInSight() relies on this when it
// reserves room below the box.
engine::Vec2 QelPuzzleTutorialLayout::okButtonPosition(const engine::Size& box) {
    return {kOkButtonWidthFraction * box.width, 0.0f};
}

// Cancels the box's scale for something placed inside it: 2 becomes 0.5. Neither factor may be
// zero.
engine::Vec2 QelPuzzleTutorialLayout::inverseScale(const engine::Vec2& boxScale) {
    return {1.0f / boxScale.x, 1.0f / boxScale.y};
}

// Offsets count in image sizes, unturned: position (100, 100), offset (0.5, 0.5) and a 40 x 60
// image give (120, 130).
engine::Vec2 QelPuzzleTutorialLayout::arrowStart(const Arrow& arrow, const engine::Size& arrowImage) {
    return {arrow.position.x + arrow.offset.x * arrowImage.width, arrow.position.y + arrow.offset.y * arrowImage.height};
}

engine::Vec2 QelPuzzleTutorialLayout::arrowBob(const Arrow& arrow, const engine::Size& arrowImage) {
    return {arrow.bob.x * arrowImage.width, arrow.bob.y * arrowImage.height};
}

// The upright rectangle around the turned image, joined over both ends of the bob, so the straight
// way between them is covered too. A 40 x 60 image at 45 degrees needs about 70.7 each way; the
// absolute values make -45 degrees give the same.
engine::Rect QelPuzzleTutorialLayout::arrowArea(const Arrow& arrow, const engine::Size& arrowImage) {
    const float radians = arrow.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::fabs(std::cos(radians));
    const float sine = std::fabs(std::sin(radians));
    const engine::Size turned(arrowImage.width * cosine + arrowImage.height * sine,
                              arrowImage.width * sine + arrowImage.height * cosine);
    const engine::Vec2 start = arrowStart(arrow, arrowImage);
    return rectAround(start, turned).unionWithRect(rectAround(start + arrowBob(arrow, arrowImage), turned));
}

// Goes through the obstacles once, arrows first and then targets, and moves the box up or down
// when it or its OK button covers one. Sideways it moves only in the last step, which keeps it in
// sight; that step has the final word, even over an obstacle.
engine::Vec2 QelPuzzleTutorialLayout::boxInSight(const engine::Vec2& centre, const engine::Size& box,
                                                 const std::vector<Arrow>& arrows, const engine::Size& arrowImage,
                                                 const engine::Rect& visible, const std::vector<engine::Rect>& targets,
                                                 const engine::Size& ok) {
    const float marginX = kSightMargin * visible.size.width;
    const float marginY = kSightMargin * visible.size.height;
    const float low = visible.getMinY() + marginY;
    const float high = visible.getMaxY() - marginY;
    // The OK's centre sits on the box's lower edge: its lower half hangs below the box.
    const float okBelow = 0.5f * ok.height;
    // The span is lopsided: a box 100 high with an OK 40 high reaches from y - 70 to y + 50.
    const auto fits = [&](float y) { return y - 0.5f * box.height - okBelow >= low && y + 0.5f * box.height <= high; };
    const auto covers = [&](const engine::Vec2& at, const engine::Rect& area) {
        if (overlap(rectAround(at, box), area)) {
            return true;
        }
        // From the box's centre to its lower left corner, then on to the OK's centre.
        const engine::Vec2 okAt = at - engine::Vec2(0.5f * box.width, 0.5f * box.height) + okButtonPosition(box);
        // An OK of zero size means there is none; without the size tests its bare point inside the
        // area would count as an overlap.
        return ok.width > 0.0f && ok.height > 0.0f && overlap(rectAround(okAt, ok), area);
    };

    std::vector<engine::Rect> obstacles;
    for (const Arrow& arrow : arrows) {
        obstacles.push_back(arrowArea(arrow, arrowImage));
    }
    obstacles.insert(obstacles.end(), targets.begin(), targets.end());
    engine::Vec2 placed = centre;
    const float gap = kArrowGap * arrowImage.height;
    for (const engine::Rect& area : obstacles) {
        if (!covers(placed, area)) {
            continue;
        }
        // Above the obstacle the hanging half of the OK needs room as well, below it does not. For
        // an area from 200 to 260, gap 10, box height 100 and OK height 40, above is 260 + 10 + 20
        // + 50 = 340 and below is 200 - 10 - 50 = 140.
        const float above = area.getMaxY() + gap + okBelow + 0.5f * box.height;
        const float below = area.getMinY() - gap - 0.5f * box.height;
        // The box stays on the side its centre is already on; level with the obstacle's middle
        // counts as above.
        const bool wantsAbove = placed.y >= area.getMidY();
        const float own = wantsAbove ? above : below;
        const float other = wantsAbove ? below : above;
        // The other side is taken only when it fits and the own side does not. When neither fits,
        // the own side stands and the step after the loop pulls it into view.
        placed.y = fits(own) || !fits(other) ? own : other;
    }
    // The box and the OK below it are kept inside together.
    const float spanCentre = inside(placed.y - 0.5f * okBelow, box.height + okBelow, low, high);
    return {inside(placed.x, box.width, visible.getMinX() + marginX, visible.getMaxX() - marginX),
            spanCentre + 0.5f * okBelow};
}

// `reach` is a share of the scaled touch area, measured from the button's position: width 200,
// scale 1.5 and reach 0.5 put the arrow 150 to the side. The right arrow comes first; the left one
// is its mirror image, so its x step, rotation and horizontal bob and offset change sign while the
// vertical values stay.
std::vector<QelPuzzleTutorialLayout::Arrow> QelPuzzleTutorialLayout::buttonArrows(const engine::Vec2& position,
                                                                                   const engine::Size& touchArea,
                                                                                   const engine::Vec2& scale,
                                                                                   float reach, bool bothCorners) {
    // The arrows lean in from the corners and bob towards the button along their own slant.
    const float dx = touchArea.width * scale.x * reach;
    const float dy = touchArea.height * scale.y * reach;
    std::vector<Arrow> arrows{{engine::Vec2(position.x + dx, position.y + dy), 45.0f, engine::Vec2(-0.4f, -0.3f),
                               engine::Vec2(0.5f, 0.5f)}};
    if (bothCorners) {
        arrows.push_back({engine::Vec2(position.x - dx, position.y + dy), -45.0f, engine::Vec2(0.4f, -0.3f),
                          engine::Vec2(-0.5f, 0.5f)});
    }
    return arrows;
}

// Goes from the piece's middle to its lower left corner, along the scaled tutorialPos, then half a
// scaled cell further to the cell's middle. Position 100, size 200, tutorialPos 50 and cell 50
// give 100 - 60 + 30 + 15 = 85.
engine::Vec2 QelPuzzleTutorialLayout::pieceAimingPoint(const engine::Vec2& position, const engine::Size& size,
                                                       const engine::Vec2& tutorialPos, const engine::Size& cell) {
    return {position.x - kHalfTrayScale * size.width + kTrayScale * tutorialPos.x + kHalfTrayScale * cell.width,
            position.y - kHalfTrayScale * size.height + kTrayScale * tutorialPos.y + kHalfTrayScale * cell.height};
}

std::optional<engine::Vec2> QelPuzzleTutorialLayout::boxBesidePiece(const engine::Vec2& point,
                                                                    const engine::Size& piece,
                                                                    const engine::Vec2& pieceAnchor,
                                                                    const engine::Size& box,
                                                                    const engine::Rect& visible) {
    float x = point.x;
    // With anchor 0 the point is the piece's left edge and is moved to its middle; with any other
    // anchor it is taken as the middle already.
    if (pieceAnchor.x == 0.0f) {
        x += 0.5f * piece.width;
    }
    // A piece right of the centre has more room on its left.
    const float side = x > centreX(visible) ? -1.0f : 1.0f;
    // The edge of the box away from the piece. For x 700, a piece 100 wide and a box 300 wide on
    // the left it is 700 - 60 - 300 = 340, and the centre returned is 340 + 150 = 490.
    const float farEdge = x + side * kPieceClearance * piece.width + side * box.width;
    const float left = QelPuzzleLayoutMath::screenPosition(visible, kSideBandLeft, 0.0f).x;
    const float right = QelPuzzleLayoutMath::screenPosition(visible, kSideBandRight, 0.0f).x;
    // No room at this side; the opposite side is not tried. An edge exactly on the band's limit
    // counts as outside.
    if (farEdge <= left || farEdge >= right) {
        return std::nullopt;
    }
    return engine::Vec2(farEdge - 0.5f * side * box.width, point.y);
}

// Tries below first and goes above when the floor is in the way. The box is centred across the
// view wherever the piece lies, so only the height depends on the piece; the place above is not
// checked against the view's top.
engine::Vec2 QelPuzzleTutorialLayout::boxBelowOrAbovePiece(const engine::Vec2& point, const engine::Size& piece,
                                                           const engine::Vec2& pieceAnchor, const engine::Size& box,
                                                           const engine::Size& arrowImage,
                                                           const engine::Rect& visible) {
    float y = point.y;
    if (pieceAnchor.y == 0.0f) {
        y += 0.5f * piece.height;
    }
    // Middle 500, piece height 100 and box height 200 give 500 - 60 - 200 = 240, so a box that
    // stays below is centred at 340.
    const float lowerEdge = (y - kPieceClearance * piece.height) - box.height;
    if (lowerEdge > QelPuzzleLayoutMath::screenPosition(visible, 0.0f, kBelowPieceFloor).y) {
        return {centreX(visible), lowerEdge + 0.5f * box.height};
    }
    // Above, the arrow stands between the piece and the box.
    return {centreX(visible), y + kPieceClearance * piece.height + 0.5f * box.height + kArrowClearance * arrowImage.height};
}

// Leaves room for the arrow between board and box. Centre 600, board height 400, arrow 50 and box
// 100 give 600 - 240 - 50 - 60 = 250: the box's top is at 300, and arrowUnderBoard() puts its
// point at 380.
engine::Vec2 QelPuzzleTutorialLayout::boxBelowBoard(const engine::Vec2& boardCentre, float boardHeight,
                                                    const engine::Size& box, const engine::Size& arrowImage,
                                                    const engine::Rect& visible) {
    return {centreX(visible),
            (boardCentre.y - kBoardClearance * boardHeight) - arrowImage.height - kBoxHalfPlus * box.height};
}

engine::Vec2 QelPuzzleTutorialLayout::arrowUnderBoard(const engine::Vec2& boardCentre, float boardHeight) {
    return {boardCentre.x, boardCentre.y - kBoardArrowTip * boardHeight};
}

// `trayY` counts as the tray's lower edge, since the full height is added. Tray 0 to 150, arrow 50
// and box 100 give 260, so the box starts at 210, 10 above the room kept for the arrow.
engine::Vec2 QelPuzzleTutorialLayout::boxAboveTray(float trayY, float trayHeight, const engine::Size& box,
                                                   const engine::Size& arrowImage, const engine::Rect& visible) {
    return {centreX(visible), trayY + trayHeight + arrowImage.height + kBoxHalfPlus * box.height};
}

// Takes off the whole touch height, not half, which leaves the arrow more room. Hint at 900, touch
// height 80, arrow 50 and box 100 give 900 - 130 - 50 = 720, with the box's top at 770.
engine::Vec2 QelPuzzleTutorialLayout::boxBelowHintButton(const engine::Vec2& hint, float touchHeight,
                                                         const engine::Size& box, const engine::Size& arrowImage,
                                                         const engine::Rect& visible) {
    return {centreX(visible), hint.y - (arrowImage.height + touchHeight) - 0.5f * box.height};
}

// For the same button at 900 with touch height 80 the point is at 852, 8 below the lower edge of a
// touch area centred on it.
engine::Vec2 QelPuzzleTutorialLayout::arrowUnderHintButton(const engine::Vec2& hint, float touchHeight) {
    return {hint.x, hint.y - kHintArrowTip * touchHeight};
}
