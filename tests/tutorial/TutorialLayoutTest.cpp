// The tutorial's placement rules over hand-measured numbers: box scale, text and button places,
// arrows, the piece aiming point and the box beside, below or above a piece.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "src/tutorial/QelPuzzleTutorialLayout.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using Layout = QelPuzzleTutorialLayout;

constexpr float kTolerance = 1e-3f;
// The small image folder's message box and arrow.
constexpr Size kBox{400.0f, 220.0f};
constexpr Size kArrowImage{60.0f, 84.0f};
const Rect kVisible{0.0f, 0.0f, 640.0f, 1024.0f};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

struct ScaleCase {
    const char* name;
    Size label;
    bool withOk;
    Vec2 expected;
};

// Across the text takes 85 % of the box; down 65 % with an OK button, 80 % without; 0.4 at least.
TEST(TutorialMessageLayout, BoxScaleFollowsTheTextWithAFloorOfFourTenths) {
    const std::vector<ScaleCase> cases{
        {"long text, OK", {510.0f, 286.0f}, true, {1.5f, 2.0f}},
        {"long text, no OK", {510.0f, 286.0f}, false, {1.5f, 1.625f}},
        {"short text: both sides at the floor", {100.0f, 30.0f}, true, {0.4f, 0.4f}},
        {"exactly the floor", {136.0f, 70.4f}, false, {0.4f, 0.4f}},
        {"just above the floor keeps its own scale", {170.0f, 88.0f}, false, {0.5f, 0.5f}},
        {"one line: wide box, floor height", {340.0f, 35.0f}, true, {1.0f, 0.4f}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Layout::boxScale(c.label, kBox, c.withOk), c.expected);
    }
}

TEST(TutorialMessageLayout, ABoxWithoutAnImageStaysAtTheFloor) {
    expectNear(Layout::boxScale({300.0f, 60.0f}, Size::ZERO, true), {0.4f, 0.4f});
}

TEST(TutorialMessageLayout, TextSitsHigherWithAnOkButtonWhichSitsOnTheLowerEdge) {
    expectNear(Layout::textPosition(kBox, true), {200.0f, 121.0f});
    expectNear(Layout::textPosition(kBox, false), {200.0f, 110.0f});
    expectNear(Layout::okButtonPosition(kBox), {320.0f, 0.0f});
}

TEST(TutorialMessageLayout, TextAndButtonUndoTheBoxScale) {
    expectNear(Layout::inverseScale({1.5f, 0.4f}), {1.0f / 1.5f, 2.5f});
}

TEST(TutorialArrows, RestAtTheOffsetAndBobByFractionsOfTheImage) {
    const Layout::Arrow underBoard{{100.0f, 200.0f}, 180.0f, {0.0f, 0.6f}, {0.0f, -0.8f}};
    expectNear(Layout::arrowStart(underBoard, kArrowImage), {100.0f, 132.8f});
    expectNear(Layout::arrowBob(underBoard, kArrowImage), {0.0f, 50.4f});
    const Layout::Arrow slanted{{100.0f, 200.0f}, 45.0f, {-0.4f, -0.3f}, {0.5f, 0.5f}};
    expectNear(Layout::arrowStart(slanted, kArrowImage), {130.0f, 242.0f});
    expectNear(Layout::arrowBob(slanted, kArrowImage), {-24.0f, -25.2f});
}

// The main and level menus: two arrows at 0.35 of the scaled touch area; the stage menu: one at 0.4.
TEST(TutorialArrows, MenuArrowsLeanInFromTheButtonsUpperCorners) {
    const std::vector<Layout::Arrow> both =
        Layout::buttonArrows({320.0f, 300.0f}, {200.0f, 100.0f}, {0.5f, 2.0f}, 0.35f, true);
    ASSERT_EQ(both.size(), 2u);
    expectNear(both[0].position, {355.0f, 370.0f});
    EXPECT_FLOAT_EQ(both[0].rotation, 45.0f);
    expectNear(both[0].bob, {-0.4f, -0.3f});
    expectNear(both[0].offset, {0.5f, 0.5f});
    expectNear(both[1].position, {285.0f, 370.0f});
    EXPECT_FLOAT_EQ(both[1].rotation, -45.0f);
    expectNear(both[1].bob, {0.4f, -0.3f});
    expectNear(both[1].offset, {-0.5f, 0.5f});

    const std::vector<Layout::Arrow> one = Layout::buttonArrows({100.0f, 800.0f}, {90.0f, 90.0f}, {1.0f, 1.0f}, 0.4f, false);
    ASSERT_EQ(one.size(), 1u);
    expectNear(one[0].position, {136.0f, 836.0f});
    EXPECT_FLOAT_EQ(one[0].rotation, 45.0f);
}

// A piece three cells wide and two high (60-point cells) whose top row holds its first two cells:
// at tray scale 0.6 around (300, 200) the middle of that row is at (282, 218).
TEST(TutorialPieceAim, PointsAtTheMiddleOfThePiecesTopRowAtTrayScale) {
    expectNear(Layout::pieceAimingPoint({300.0f, 200.0f}, {180.0f, 120.0f}, {30.0f, 60.0f}, {60.0f, 60.0f}),
               {282.0f, 218.0f});
    // A single cell: its own centre.
    expectNear(Layout::pieceAimingPoint({100.0f, 100.0f}, {60.0f, 60.0f}, {0.0f, 0.0f}, {60.0f, 60.0f}),
               {100.0f, 100.0f});
}

struct BesideCase {
    const char* name;
    Vec2 point;
    Vec2 anchor;
    Size box;
    Rect visible;
    std::optional<Vec2> expected;
};

// Piece 180 × 120; on a 640-wide screen the far edge must stay strictly between 32 and 608.
TEST(TutorialBoxPlacement, BesideAPieceOnTheSideWithMoreRoom) {
    const Size piece{180.0f, 120.0f};
    const Size box{200.0f, 100.0f};
    const std::vector<BesideCase> cases{
        {"right of centre: box on the left", {500.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, Vec2(292.0f, 400.0f)},
        {"left of centre: box on the right", {150.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, Vec2(358.0f, 400.0f)},
        {"at the centre: right, but no room", {320.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, std::nullopt},
        {"far edge exactly on the 5 % line", {340.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, std::nullopt},
        {"far edge just inside the 5 % line", {341.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, Vec2(133.0f, 400.0f)},
        {"far edge exactly on the 95 % line", {300.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, std::nullopt},
        {"far edge just inside the 95 % line", {299.0f, 400.0f}, {0.5f, 0.5f}, box, kVisible, Vec2(507.0f, 400.0f)},
        {"box too wide for the left side", {420.0f, 400.0f}, {0.5f, 0.5f}, {300.0f, 100.0f}, kVisible, std::nullopt},
        {"anchor x 0 measures from the middle", {410.0f, 400.0f}, {0.0f, 0.0f}, box, kVisible, Vec2(292.0f, 400.0f)},
        {"a visible area off the origin", {520.0f, 400.0f}, {0.5f, 0.5f}, box, Rect(40.0f, 0.0f, 560.0f, 1024.0f),
         Vec2(312.0f, 400.0f)},
    };
    for (const BesideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Vec2> actual = Layout::boxBesidePiece(c.point, piece, c.anchor, c.box, c.visible);
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (actual) {
            expectNear(*actual, *c.expected);
        }
    }
}

struct BelowCase {
    const char* name;
    Vec2 point;
    Vec2 anchor;
    Rect visible;
    Vec2 expected;
};

// Piece height 120, box height 100, arrow 84 high; the box's lower edge must stay strictly above
// 16 % of the visible height, else it goes above the piece, clear of the arrow.
TEST(TutorialBoxPlacement, BelowAPieceOrAboveItWhenBelowIsTooLow) {
    const Size piece{180.0f, 120.0f};
    const Size box{200.0f, 100.0f};
    const std::vector<BelowCase> cases{
        {"room below", {150.0f, 500.0f}, {0.5f, 0.5f}, kVisible, {320.0f, 378.0f}},
        {"too low: above", {150.0f, 300.0f}, {0.5f, 0.5f}, kVisible, {320.0f, 472.4f}},
        {"anchor y 0 measures from the middle", {150.0f, 240.0f}, {0.0f, 0.0f}, kVisible, {320.0f, 472.4f}},
        {"lower edge exactly on the 16 % line: above", {150.0f, 332.0f}, {0.5f, 0.5f},
         Rect(0.0f, 0.0f, 640.0f, 1000.0f), {320.0f, 504.4f}},
        {"lower edge just above the 16 % line: below", {150.0f, 333.0f}, {0.5f, 0.5f},
         Rect(0.0f, 0.0f, 640.0f, 1000.0f), {320.0f, 211.0f}},
        {"centred on a visible area off the origin", {150.0f, 500.0f}, {0.5f, 0.5f}, Rect(40.0f, 0.0f, 560.0f, 1024.0f),
         {320.0f, 378.0f}},
    };
    for (const BelowCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Layout::boxBelowOrAbovePiece(c.point, piece, c.anchor, box, kArrowImage, c.visible), c.expected);
    }
}

// Board centred at (320, 600), 400 high; box 300 × 110; tray at y 120, 250 high; hint button at
// (560, 900) with a touch area 60 high.
TEST(TutorialBoxPlacement, UnderTheBoardOverTheTrayAndUnderTheHintButton) {
    const Size box{300.0f, 110.0f};
    expectNear(Layout::boxBelowBoard({320.0f, 600.0f}, 400.0f, box, kArrowImage, kVisible), {320.0f, 210.0f});
    expectNear(Layout::arrowUnderBoard({300.0f, 600.0f}, 400.0f), {300.0f, 380.0f});
    expectNear(Layout::boxAboveTray(120.0f, 250.0f, box, kArrowImage, kVisible), {320.0f, 520.0f});
    expectNear(Layout::boxBelowHintButton({560.0f, 900.0f}, 60.0f, box, kArrowImage, kVisible), {320.0f, 701.0f});
    expectNear(Layout::arrowUnderHintButton({560.0f, 900.0f}, 60.0f), {560.0f, 864.0f});
}

// The arrow image is 60 × 84 and is turned about its middle.
TEST(TutorialArrows, AnArrowCoversItsTurnedImageOverItsWholeBob) {
    const Layout::Arrow down{{100.0f, 200.0f}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}};
    const Rect downArea = Layout::arrowArea(down, kArrowImage);
    // At rest its middle is at (100, 292.4); the bob takes it 50.4 down.
    EXPECT_NEAR(downArea.getMinX(), 70.0f, kTolerance);
    EXPECT_NEAR(downArea.getMaxX(), 130.0f, kTolerance);
    EXPECT_NEAR(downArea.getMinY(), 200.0f, kTolerance);
    EXPECT_NEAR(downArea.getMaxY(), 334.4f, kTolerance);

    const Layout::Arrow up{{100.0f, 200.0f}, 180.0f, {0.0f, 0.6f}, {0.0f, -0.8f}};
    const Rect upArea = Layout::arrowArea(up, kArrowImage);
    EXPECT_NEAR(upArea.getMinY(), 90.8f, kTolerance);
    EXPECT_NEAR(upArea.getMaxY(), 225.2f, kTolerance);
    EXPECT_NEAR(upArea.size.width, 60.0f, kTolerance);

    // Turned by 45 degrees its image spans (60 + 84) × cos 45 ≈ 101.82 each way.
    const Layout::Arrow slanted{{100.0f, 200.0f}, 45.0f, {0.0f, 0.0f}, {0.0f, 0.0f}};
    const Rect slantedArea = Layout::arrowArea(slanted, kArrowImage);
    EXPECT_NEAR(slantedArea.size.width, 101.823f, kTolerance);
    EXPECT_NEAR(slantedArea.size.height, 101.823f, kTolerance);
    EXPECT_NEAR(slantedArea.getMidX(), 100.0f, kTolerance);
    EXPECT_NEAR(slantedArea.getMidY(), 200.0f, kTolerance);
}

struct SightCase {
    const char* name;
    Vec2 centre;
    Size box;
    std::vector<Layout::Arrow> arrows;
    Vec2 expected;
};

// Visible 640 × 1024, kept 12.8 points clear of the sides and 20.48 of the top and bottom; an arrow
// moved off keeps 8.4 points (0.1 of its height) away.
TEST(TutorialBoxPlacement, ABoxStaysWhollyInSightAndOffItsArrowsOnItsOwnSide) {
    const Size box{300.0f, 200.0f};
    // Rests with its middle at (320, 592.4), bobs 50.4 down: it covers y 500 to 634.4.
    const Layout::Arrow overPiece{{320.0f, 500.0f}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}};
    const std::vector<SightCase> cases{
        {"in sight and clear: unmoved", {320.0f, 400.0f}, box, {overPiece}, {320.0f, 400.0f}},
        {"over the top: moved down just inside", {320.0f, 980.0f}, box, {}, {320.0f, 903.52f}},
        {"under the bottom: moved up just inside", {320.0f, 50.0f}, box, {}, {320.0f, 120.48f}},
        {"past the left side: moved right", {100.0f, 500.0f}, box, {}, {162.8f, 500.0f}},
        {"past the right side: moved left", {600.0f, 500.0f}, box, {}, {477.2f, 500.0f}},
        {"taller than the screen: centred", {320.0f, 900.0f}, {300.0f, 1200.0f}, {}, {320.0f, 512.0f}},
        {"over an arrow from above: moved up clear of it", {320.0f, 700.0f}, box, {overPiece}, {320.0f, 742.8f}},
        {"over an arrow from below: moved down clear of it", {320.0f, 520.0f}, box, {overPiece}, {320.0f, 391.6f}},
        {"beside an arrow: unmoved", {100.0f, 560.0f}, {100.0f, 100.0f}, {overPiece}, {100.0f, 560.0f}},
        {"no room above the arrow: below it instead", {320.0f, 880.0f}, box,
         {{{320.0f, 760.0f}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}}}, {320.0f, 651.6f}},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Layout::boxInSight(c.centre, c.box, c.arrows, kArrowImage, kVisible), c.expected);
    }
}

struct TargetCase {
    const char* name;
    Vec2 centre;
    Rect target;
    Size ok;
    Vec2 expected;
};

// The box (300 × 200) and the OK button on its lower edge (120 × 60, its centre 240 from the box's
// left edge) leave the button the step asks for uncovered, 8.4 points clear, and stay in sight.
TEST(TutorialBoxPlacement, TheBoxAndItsOkLeaveTheStepsButtonUncovered) {
    const Size box{300.0f, 200.0f};
    const Size ok{120.0f, 60.0f};
    const Rect button{270.0f, 450.0f, 100.0f, 60.0f};
    const std::vector<TargetCase> cases{
        {"over the button: moved above it", {320.0f, 500.0f}, button, Size::ZERO, {320.0f, 618.4f}},
        {"over the button with an OK: moved above it, the OK clear too", {320.0f, 500.0f}, button, ok,
         {320.0f, 648.4f}},
        {"only the OK over the button: moved above it", {320.0f, 560.0f}, {390.0f, 400.0f, 60.0f, 40.0f}, ok,
         {320.0f, 578.4f}},
        {"the same button beside the OK: unmoved", {320.0f, 560.0f}, {480.0f, 400.0f, 60.0f, 40.0f}, ok,
         {320.0f, 560.0f}},
        {"no room above the button: below it", {320.0f, 880.0f}, {270.0f, 850.0f, 100.0f, 60.0f}, Size::ZERO,
         {320.0f, 741.6f}},
        {"low on the screen: the OK kept inside as well", {320.0f, 130.0f}, {0.0f, 900.0f, 10.0f, 10.0f}, ok,
         {320.0f, 150.48f}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Layout::boxInSight(c.centre, box, {}, kArrowImage, kVisible, {c.target}, c.ok), c.expected);
    }
}

}  // namespace
