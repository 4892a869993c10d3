// Hints through the button and the overlays: which colour, what it costs, the overlays following the
// board's counts, the button's place (the rules themselves are played on a bare board in BoardTest).
#include "GameplayTestFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using engine::Vec2;

class HintTest : public GameplayTest {
protected:
    // Overlays carry their colour as the node tag, which is how those of one colour are told apart
    // in the shared hint layer.
    int overlaysOf(enumCellType type) {
        int count = 0;
        for (engine::Node* overlay : layer().getHintBaseLayer()->getChildren()) {
            count += overlay->getTag() == static_cast<int>(type) ? 1 : 0;
        }
        return count;
    }
    // Child label 1 is the number and child label 2 the word.
    std::string buttonNumber() { return menu().getHintBtn()->getChildLabel(1)->getString(); }
    // Drags by touch instead of setting the position, so the drop runs the real placement code
    // that updates hint counts. Bringing the first cell to its own home brings the whole piece
    // home.
    void placeCorrectly(enumCellType type) {
        QelPuzzleOptionLayer& p = piece(type);
        const Vec2 home = board().getBaseCellLayer()->convertToWorldSpace(p.getCellPositions().front());
        dragFirstCellTo(p, home);
    }
};

TEST_F(HintTest, EachHintShowsTheLowestColourNeitherPlacedNorHintedBefore) {
    launch();
    // The stage holds colours 3, 7 and 12 (blue, skin and red), listed out of order so that a hint
    // following stage order would be noticed.
    openPuzzle(stage({"12 12 3", "7 7 3"}));
    tapHintButton();
    EXPECT_EQ(layer().getCurrentHintType(), CELL_BLUE);
    EXPECT_EQ(overlaysOf(CELL_BLUE), 2);
    EXPECT_EQ(layer().getHintCellCount(CELL_BLUE), 2);
    // False means a hint is still waiting to be carried out; it turns true once the hinted piece
    // covers its cells.
    EXPECT_FALSE(board().getCorrectPlacement());

    placeCorrectly(CELL_BLUE);
    EXPECT_EQ(overlaysOf(CELL_BLUE), 0);
    EXPECT_TRUE(board().getCorrectPlacement());
    tapHintButton();
    EXPECT_EQ(layer().getCurrentHintType(), CELL_SKIN);
    placeCorrectly(CELL_SKIN);
    tapHintButton();
    EXPECT_EQ(layer().getCurrentHintType(), CELL_RED);
    // The default five hints less the three given.
    EXPECT_EQ(game().getHintCount(), 2);
}

TEST_F(HintTest, OverlaysBlinkUntilEveryHintedCellIsCoveredByTheRightPiece) {
    launch();
    // Skin fills columns 1 to 3 of the upper two rows, six cells in all, and its first cell
    // belongs at (1, 2).
    openPuzzle(stage({"7 7 7 13", "7 7 7 13", "12 12 12 12"}));
    tapHintButton();
    ASSERT_EQ(layer().getCurrentHintType(), CELL_SKIN);
    ASSERT_EQ(overlaysOf(CELL_SKIN), 6);
    // One column to the right: four of the six hinted cells are covered by their own colour.
    dragOnto(piece(CELL_SKIN), 2, 2);
    // The piece now covers columns 2 to 4, and only columns 2 and 3 are its own: 6 - 4 = 2 cells
    // left, both in column 1.
    EXPECT_EQ(layer().getHintCellCount(CELL_SKIN), 2);
    // Overlays are not removed one by one as cells are covered; all six stay until the count
    // reaches 0.
    EXPECT_EQ(overlaysOf(CELL_SKIN), 6);
    EXPECT_FALSE(board().getCorrectPlacement());
    dragOnto(piece(CELL_SKIN), 1, 2);
    EXPECT_EQ(layer().getHintCellCount(CELL_SKIN), 0);
    EXPECT_EQ(overlaysOf(CELL_SKIN), 0);
    EXPECT_TRUE(board().getCorrectPlacement());
}

TEST_F(HintTest, TakingAHintedPieceOffItsCellsBringsItsOverlaysBackWithoutAPendingHint) {
    launch();
    openPuzzle(stage({"7 7 7 13", "7 7 7 13", "12 12 12 12"}));
    tapHintButton();
    placeCorrectly(CELL_SKIN);
    ASSERT_EQ(overlaysOf(CELL_SKIN), 0);
    // A point low on the screen, clear of the board, so the drop leaves the piece with no cells,
    // as the next check confirms.
    dragCentreTo(piece(CELL_SKIN), Vec2(game().getScreenRect().getMidX(), 150));
    ASSERT_TRUE(piece(CELL_SKIN).getPlacementCells().empty());
    EXPECT_EQ(overlaysOf(CELL_SKIN), 6);
    EXPECT_EQ(layer().getHintCellCount(CELL_SKIN), 6);
    // The hint was carried out once, and lifting the piece does not make it pending again, so the
    // button can give another.
    EXPECT_TRUE(board().getCorrectPlacement());
    // A hinted colour never returns to the list; the next hint goes to another colour.
    tapHintButton();
    // Skin is off the board again and has the lowest number here (7, against 12 and 13), yet red
    // is chosen.
    EXPECT_EQ(layer().getCurrentHintType(), CELL_RED);
    // Overlays of two colours can be up at once; a new hint does not clear the earlier ones.
    EXPECT_EQ(overlaysOf(CELL_SKIN), 6);
}

TEST_F(HintTest, TheButtonShowsTheCountAndDoesNothingMoreWithoutHintsOrWhileOneIsPending) {
    // Two hints cover both refusals: the second tap is refused while blue is pending, the last one
    // because the count is 0.
    launch({.hints = 2});
    openPuzzle(stage({"12 12 3", "7 7 3"}));
    EXPECT_EQ(buttonNumber(), "2");
    tapHintButton();
    EXPECT_EQ(buttonNumber(), "1");
    // Pending: nothing is spent.
    tapHintButton();
    EXPECT_EQ(buttonNumber(), "1");
    EXPECT_EQ(layer().getCurrentHintType(), CELL_BLUE);
    placeCorrectly(CELL_BLUE);
    tapHintButton();
    EXPECT_EQ(buttonNumber(), "0");
    // Ends the pending skin hint, so that an empty count is the only reason left for the next tap
    // to do nothing.
    placeCorrectly(CELL_SKIN);
    tapHintButton();
    EXPECT_EQ(game().getHintCount(), 0);
    // Red is the one colour not yet hinted, so its overlays would appear if a hint were given at
    // zero.
    EXPECT_EQ(overlaysOf(CELL_RED), 0);
    // The button takes the next tap again.
    EXPECT_TRUE(menu().getHintBtn()->getUserInteractionEnable());
}

TEST_F(HintTest, AtNoHintsTheButtonLooksSpentYetTakesTapsAsBefore) {
    launch({.hints = 1});
    openPuzzle(stage({"12 12 3", "7 7 3"}));
    QelPuzzleCustomButton* button = menu().getHintBtn();
    EXPECT_EQ(button->getOpacity(), QelPuzzleGameplayMenu::kHintOpacity);
    EXPECT_EQ(button->getColor(), QelPuzzleGameplayMenu::kHintTint);
    tapHintButton();
    ASSERT_EQ(game().getHintCount(), 0);
    EXPECT_EQ(button->getOpacity(), QelPuzzleGameplayMenu::kSpentHintOpacity);
    // The displayed colour is the one checked on the label below, since it includes the tint
    // handed down from the button.
    EXPECT_EQ(button->getColor(), QelPuzzleGameplayMenu::kSpentHintTint);
    // The whole button dims, its number and word with it.
    EXPECT_EQ(button->getChildLabel(2)->getDisplayedColor(), QelPuzzleGameplayMenu::kSpentHintTint);

    // Still pressed and released like any button, and switched on again; nothing is spent.
    placeCorrectly(CELL_BLUE);
    const Vec2 centre = menu().convertToWorldSpace(button->getPosition());
    // Touch down and up are sent separately, not as a tap, so the pressed state in between can be
    // checked.
    driver().touchDown(centre);
    driver().advanceFrames(1);
    EXPECT_FALSE(button->getNormalBtnState());
    driver().touchUp(centre);
    driver().advanceFrames(1);
    EXPECT_TRUE(button->getNormalBtnState());
    EXPECT_TRUE(button->getUserInteractionEnable());
    // With blue placed, skin would be the next hint; no overlays means the press gave none.
    EXPECT_EQ(overlaysOf(CELL_SKIN), 0);

    // Hints given back (a cloud restore) bring the full look back.
    game().setHintCount(3);
    // No tap or frame comes between the new count and these checks, so the button has to update as
    // the count is set.
    EXPECT_EQ(button->getOpacity(), QelPuzzleGameplayMenu::kHintOpacity);
    EXPECT_EQ(button->getColor(), QelPuzzleGameplayMenu::kHintTint);
    EXPECT_EQ(buttonNumber(), "3");
}

// The button's word is the player's language's, never the image's, and fits the button (which also
// keeps it on screen when the button sits at the right edge).
struct HintWord {
    const char* language;
    const char* word;
};

// Inherits from HintTest for its helpers and adds the language and word as the parameter.
class HintWordTest : public HintTest, public testing::WithParamInterface<HintWord> {};

TEST_P(HintWordTest, TheWordOnTheButtonIsTheLocalisedTextFittedToIt) {
    launch({.frame = {1080.0f, 2340.0f}, .language = GetParam().language});
    openPuzzle(stage({"0 0 1 1 2 2 3 3 4", "5 5 6 6 7 7 8 8 4", "9 9 10 10 11 11 12 12 4"}));
    QelPuzzleCustomButton* button = menu().getHintBtn();
    engine::Label* word = button->getChildLabel(2);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), GetParam().word);
    const engine::Rect inButton = button->getLabelRect(2);
    // The label's rectangle is in the button's own space, so it is compared with one that starts
    // at zero and has the button's content size.
    EXPECT_TRUE(game().rectContainsRect(engine::Rect(Vec2::ZERO, button->getContentSize()), inButton));
    // Only the origin is converted and the size is carried over, which suits a button drawn at
    // full scale.
    const engine::Rect onScreen(button->convertToWorldSpace(inButton.origin), inButton.size);
    const engine::Director& director = *engine::Director::getInstance();
    EXPECT_TRUE(game().rectContainsRect(engine::Rect(director.getVisibleOrigin(), director.getVisibleSize()), onScreen));
}

// The language code becomes the test name's suffix, so each must be unique and made of letters,
// digits or underscores; a code such as "pt-BR" would need converting first.
INSTANTIATE_TEST_SUITE_P(Languages, HintWordTest,
                         testing::Values(HintWord{"en", "HINT"}, HintWord{"es", "PISTA"}, HintWord{"de", "TIPP"},
                                         HintWord{"fr", "INDICE"}, HintWord{"sv", "LEDTRÅD"}),
                         [](const testing::TestParamInfo<HintWord>& hint) { return std::string(hint.param.language); });

TEST_F(HintTest, TheHintButtonMovesDownWhenTheBoardReachesItsUpperPlaceAndTheTrayLeavesThatFree) {
    launch();
    // A single row of two cells leaves the upper place free, which gives the starting point for
    // comparison.
    openPuzzle(stage({"3 5"}));
    EXPECT_EQ(menu().getCurrentHintRect(), menu().getHintRect(true));

    // Opens a second puzzle in the same run, so the button's place has to be worked out afresh for
    // each stage. Nine columns and thirteen pieces crowd both the board and the tray.
    openPuzzle(stage({"0 0 1 1 2 2 3 3 4", "5 5 6 6 7 7 8 8 4", "9 9 10 10 11 11 12 12 4"}));
    const engine::Rect lower = menu().getHintRect(false);
    EXPECT_EQ(menu().getCurrentHintRect(), lower);
    for (QelPuzzleOptionLayer* p : board().getOptionalLayers()) {
        // The bounding box is in the parent's space and reflects the piece's tray scale, so this
        // is the area drawn, not the full-size shape. Its corner is converted to world space
        // before the comparison with the button.
        const engine::Rect drawn = p->getBoundingBox();
        const Vec2 corner = p->getParent()->convertToWorldSpace(drawn.origin);
        EXPECT_FALSE(engine::Rect(corner, drawn.size).intersectsRect(lower)) << "colour " << p->getCellType();
    }
}

}  // namespace
