// The first stage's tutorial steps as a table (what each raises, its message, OK or not, what it
// does to the pieces) and where each step puts its box and arrows; the menus' first-visit steps.
#include <gtest/gtest.h>

#include <vector>

#include "src/tutorial/QelPuzzleTutorialSteps.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using Steps = QelPuzzleTutorialSteps;
using Target = Steps::Target;
using Pieces = Steps::Pieces;

constexpr float kTolerance = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

const Steps::Step& step(int number) {
    const Steps::Step* found = Steps::puzzleStep(number);
    EXPECT_NE(found, nullptr) << "step " << number;
    static const Steps::Step none;
    return found != nullptr ? *found : none;
}

struct StepRow {
    int number;
    std::vector<Steps::ZOrder> zOrders;
    int message;
    bool ok;
    Pieces pieces;
};

TEST(TutorialStepTable, EachStepRaisesLowersAndSaysWhatItShould) {
    const std::vector<StepRow> table{
        {4, {{Target::Board, 301}}, 4, true, Pieces::Untouched},
        {5, {{Target::Board, 1}, {Target::Tray, 301}}, 5, true, Pieces::LockAll},
        {6, {{Target::Tray, 2}, {Target::HintButton, 301}}, 6, false, Pieces::Untouched},
        {7, {{Target::HintButton, 5}, {Target::Board, 301}, {Target::HintLayer, 303}}, 7, false, Pieces::OfferHinted},
        {8, {{Target::Board, 1}, {Target::HintLayer, 3}, {Target::HintButton, 301}}, 8, false, Pieces::Untouched},
        {9, {{Target::HintButton, 5}, {Target::Board, 301}, {Target::HintLayer, 303}}, 9, false, Pieces::OfferHinted},
        {10, {}, 10, true, Pieces::Untouched},
        {11, {}, 0, false, Pieces::UnlockInTray},
    };
    for (const StepRow& row : table) {
        SCOPED_TRACE("step " + std::to_string(row.number));
        const Steps::Step& s = step(row.number);
        EXPECT_EQ(s.number, row.number);
        EXPECT_EQ(s.zOrders, row.zOrders);
        EXPECT_EQ(s.message, row.message);
        EXPECT_EQ(s.ok, row.ok);
        EXPECT_EQ(s.pieces, row.pieces);
    }
}

TEST(TutorialStepTable, NumbersOutsideTheStageShowNothing) {
    for (int number : {-1, 0, 1, 3, 12, 40}) {
        EXPECT_EQ(Steps::puzzleStep(number), nullptr) << number;
    }
}

struct ArrowRow {
    int number;
    Steps::Aim aim;
    float rotation;
    Vec2 bob;
    Vec2 offset;
};

// From below (board, hint button) the arrow is turned to point up and bobs up; from above a piece
// it points down unturned and bobs down.
TEST(TutorialStepTable, ArrowsPointUpFromBelowAndDownFromAbove) {
    const std::vector<ArrowRow> table{
        {4, Steps::Aim::Board, 180.0f, {0.0f, 0.6f}, {0.0f, -0.8f}},
        {5, Steps::Aim::EveryPiece, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}},
        {6, Steps::Aim::HintButton, 180.0f, {0.0f, 0.6f}, {0.0f, -0.6f}},
        {7, Steps::Aim::HintedPiece, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}},
        {8, Steps::Aim::HintButton, 180.0f, {0.0f, 0.6f}, {0.0f, -0.6f}},
        {9, Steps::Aim::HintedPiece, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f}},
    };
    for (const ArrowRow& row : table) {
        SCOPED_TRACE("step " + std::to_string(row.number));
        const Steps::Step& s = step(row.number);
        EXPECT_EQ(s.aim, row.aim);
        EXPECT_FLOAT_EQ(s.arrow.rotation, row.rotation);
        expectNear(s.arrow.bob, row.bob);
        expectNear(s.arrow.offset, row.offset);
    }
    EXPECT_EQ(step(10).aim, Steps::Aim::Nothing);
    EXPECT_EQ(step(11).aim, Steps::Aim::Nothing);
}

// Visible 640 × 1024; arrow 60 × 84; box on screen 300 × 110; board centred at (320, 600), 400
// high; tray at y 120, 250 high; hint button at (560, 900), touch area 60 high; 60-point cells.
Steps::Measures measures() {
    Steps::Measures m;
    m.visible = Rect(0.0f, 0.0f, 640.0f, 1024.0f);
    m.arrowImage = Size(60.0f, 84.0f);
    m.box = Size(300.0f, 110.0f);
    m.boardCentre = Vec2(320.0f, 600.0f);
    m.boardHeight = 400.0f;
    m.trayY = 120.0f;
    m.trayHeight = 250.0f;
    m.hintButton = Vec2(560.0f, 900.0f);
    m.hintTouchHeight = 60.0f;
    m.cell = Size(60.0f, 60.0f);
    return m;
}

// Pieces 180 × 120 with their top-row aim at (30, 60), anchored in the middle.
Steps::Piece pieceAt(const Vec2& position) {
    return {position, Size(180.0f, 120.0f), Vec2(0.5f, 0.5f), Vec2(30.0f, 60.0f)};
}

TEST(TutorialStepPlacement, BoardTrayHintButtonAndCentreSteps) {
    const Steps::Measures m = measures();
    expectNear(Steps::boxCentre(step(4), m).value_or(Vec2()), {320.0f, 210.0f});
    expectNear(Steps::boxCentre(step(5), m).value_or(Vec2()), {320.0f, 520.0f});
    expectNear(Steps::boxCentre(step(6), m).value_or(Vec2()), {320.0f, 701.0f});
    expectNear(Steps::boxCentre(step(8), m).value_or(Vec2()), {320.0f, 701.0f});
    expectNear(Steps::boxCentre(step(10), m).value_or(Vec2()), {320.0f, 512.0f});
    EXPECT_FALSE(Steps::boxCentre(step(11), m).has_value());
}

TEST(TutorialStepPlacement, HintedPieceStepsPutTheBoxBesideOrBelowThePiece) {
    Steps::Measures m = measures();
    m.box = Size(200.0f, 100.0f);
    EXPECT_FALSE(Steps::boxCentre(step(7), m).has_value()) << "no hinted piece measured";

    m.pieces = {pieceAt({500.0f, 400.0f})};
    expectNear(Steps::boxCentre(step(7), m).value_or(Vec2()), {292.0f, 400.0f});
    // No room on either side: below the piece, or above it when below reaches the bottom 16 %.
    m.pieces = {pieceAt({320.0f, 500.0f})};
    expectNear(Steps::boxCentre(step(9), m).value_or(Vec2()), {320.0f, 378.0f});
    m.pieces = {pieceAt({320.0f, 300.0f})};
    expectNear(Steps::boxCentre(step(9), m).value_or(Vec2()), {320.0f, 472.4f});
}

// What the player sees: the table's placement, moved only where the box would leave the screen
// (kept 2 % clear of its edges) or cover the step's own arrow.
TEST(TutorialStepPlacement, BoxesStayInSightAndOffTheirOwnArrows) {
    Steps::Measures m = measures();
    expectNear(Steps::boxCentreInSight(step(4), m).value_or(Vec2()), {320.0f, 210.0f});
    EXPECT_FALSE(Steps::boxCentreInSight(step(11), m).has_value());

    // A tray reaching high up: above it the box (centre 970) would cross the top edge.
    m.trayHeight = 700.0f;
    expectNear(Steps::boxCentreInSight(step(5), m).value_or(Vec2()), {320.0f, 948.52f});

    // Above a low piece the box (centre 472.4) would lie over the arrow pointing down at the
    // piece, which covers y 318 to 452.4 over its bob: it goes up, clear of it.
    m.box = Size(200.0f, 100.0f);
    m.pieces = {pieceAt({320.0f, 300.0f})};
    expectNear(Steps::boxCentreInSight(step(9), m).value_or(Vec2()), {320.0f, 510.8f});
}

TEST(TutorialStepPlacement, ArrowsGoUnderTheBoardAndHintButtonAndOverThePieces) {
    Steps::Measures m = measures();
    const std::vector<QelPuzzleTutorialLayout::Arrow> board = Steps::arrows(step(4), m);
    ASSERT_EQ(board.size(), 1u);
    expectNear(board[0].position, {320.0f, 380.0f});
    EXPECT_FLOAT_EQ(board[0].rotation, 180.0f);

    const std::vector<QelPuzzleTutorialLayout::Arrow> hint = Steps::arrows(step(6), m);
    ASSERT_EQ(hint.size(), 1u);
    expectNear(hint[0].position, {560.0f, 864.0f});

    m.pieces = {pieceAt({300.0f, 200.0f}), pieceAt({100.0f, 100.0f}), pieceAt({500.0f, 150.0f})};
    const std::vector<QelPuzzleTutorialLayout::Arrow> every = Steps::arrows(step(5), m);
    ASSERT_EQ(every.size(), 3u);
    expectNear(every[0].position, {282.0f, 218.0f});
    expectNear(every[1].position, {82.0f, 118.0f});
    expectNear(every[2].position, {482.0f, 168.0f});
    EXPECT_FLOAT_EQ(every[2].rotation, 0.0f);

    const std::vector<QelPuzzleTutorialLayout::Arrow> hinted = Steps::arrows(step(7), m);
    ASSERT_EQ(hinted.size(), 1u) << "only the first measured piece is the hinted one";
    expectNear(hinted[0].position, {282.0f, 218.0f});

    EXPECT_TRUE(Steps::arrows(step(10), m).empty());
    EXPECT_TRUE(Steps::arrows(step(11), m).empty());
}

TEST(TutorialMenuSteps, MainLevelAndStageMenusMessagesBoxesAndArrows) {
    const auto main = Steps::menuStep(1);
    const auto level = Steps::menuStep(2);
    const auto stage = Steps::menuStep(3);
    ASSERT_TRUE(main && level && stage);
    expectNear(main->boxAt, {0.5f, 0.53f});
    EXPECT_FLOAT_EQ(main->reach, 0.35f);
    EXPECT_TRUE(main->bothCorners);
    expectNear(level->boxAt, {0.5f, 0.53f});
    EXPECT_FLOAT_EQ(level->reach, 0.35f);
    EXPECT_TRUE(level->bothCorners);
    expectNear(stage->boxAt, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(stage->reach, 0.4f);
    EXPECT_FALSE(stage->bothCorners);
    EXPECT_FALSE(Steps::menuStep(0).has_value());
    EXPECT_FALSE(Steps::menuStep(4).has_value());
}

}  // namespace
