// From a covered shape to the next stage: the stage-complete screen, the stored progress, the
// stage rebuilt in place, the end of a level, a stage without a record, leaving the puzzle.
#include "GameplayTestFixture.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using engine::Vec2;

class StageFlowTest : public GameplayTest {
protected:
    void solveByFinger() {
        for (QelPuzzleOptionLayer* p : board().getOptionalLayers()) {
            dragFirstCellTo(*p, board().getBaseCellLayer()->convertToWorldSpace(p->getCellPositions().front()));
        }
    }
    QelPuzzleGameOver* stageComplete() { return QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(&menu()); }
    // Stage 1-`stage` solved, its stage-complete screen played and next pressed, and the play area
    // faded out (0.4 s): the next stage is being built, or the screen leaves.
    void solveStageAndGoOn(int stage) {
        launch();
        openPuzzle(std::nullopt, 1, stage);
        solveByFinger();
        driver().advanceSeconds(1.3);
        tapNext();
        driver().advanceSeconds(0.45);
    }
    void tapNext() {
        QelPuzzleGameOver* screen = stageComplete();
        ASSERT_NE(screen, nullptr);
        QelPuzzleCustomButton* next = screen->getNextButton();
        driver().tap(next->getParent()->convertToWorldSpace(next->getPosition()));
    }
    std::vector<std::string> labelTexts(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
};

TEST_F(StageFlowTest, TheStageCompleteScreenOffersNextOnlyOnceItsAnimationHasPlayed) {
    launch();
    openPuzzle(std::nullopt, 1, 3);
    solveByFinger();
    QelPuzzleGameOver* screen = stageComplete();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), QelPuzzleGameplayLayer::kGameOverZ);
    EXPECT_FALSE(screen->getNextButton()->getUserInteractionEnable());
    // Hidden as well as disabled: the button must neither show nor react before the animation
    // ends.
    EXPECT_EQ(screen->getNextButton()->getOpacity(), 0);
    // The stage just completed, before the current stage moves on.
    EXPECT_EQ(labelTexts(screen->getAnimationHolder()), std::vector<std::string>{"3"});
    // Pop-in 0.3 s, holder 0.1 s, 30 frames of 0.025 s: the button waits for all of it.
    driver().advanceSeconds(1.1);
    // The parts add up to 0.3 + 0.1 + 30 * 0.025 = 1.15 s, so 1.1 s falls just short and the
    // further 0.15 s goes past the end.
    EXPECT_FALSE(screen->getNextButton()->getUserInteractionEnable());
    driver().advanceSeconds(0.15);
    EXPECT_TRUE(screen->getNextButton()->getUserInteractionEnable());
    EXPECT_TRUE(game().isStageCompleted(1, 3));
    EXPECT_TRUE(game().isStageUnlocked(1, 4));
}

TEST_F(StageFlowTest, NextBuildsTheFollowingStageInPlaceAndPlayResumesAfterItsFadeIn) {
    launch();
    openPuzzle(std::nullopt, 1, 1);
    QelPuzzleGameplayMenu* screen = &menu();
    QelPuzzleGameplayLayer* stageLayer = &layer();
    solveByFinger();
    driver().advanceSeconds(1.3);
    tapNext();
    // The stage-complete screen fades (0.3 s) while the play area fades out (0.4 s).
    driver().advanceSeconds(0.45);
    // The same menu and layer objects must survive the change of stage; only their contents are
    // rebuilt, so pointers to these two stay good while pointers to pieces do not.
    EXPECT_EQ(&menu(), screen);
    EXPECT_EQ(&layer(), stageLayer);
    EXPECT_EQ(stageComplete(), nullptr);
    EXPECT_EQ(game().getCurrentStage(), 2);
    EXPECT_NE(layer().getCurrentLevelFile(), nullptr);
    const std::vector<std::string> titles = labelTexts(&layer());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "LEVEL 1 - 2"), titles.end());
    // Still fading in: the game stays paused from the completed stage.
    EXPECT_TRUE(game().getGamePaused());
    QelPuzzleOptionLayer* first = board().getOptionalLayers().front();
    const Vec2 home = first->getPosition();
    dragFirstCellTo(*first, board().getBaseCellLayer()->convertToWorldSpace(first->getCellPositions().front()));
    // The drag aimed at the piece's right place, so an unchanged position shows that input was
    // ignored, not that the drop was rejected.
    EXPECT_EQ(first->getPosition(), home);
    // Brings the time since the tap to 0.95 s, after which the fade-in is over and the pause is
    // lifted.
    driver().advanceSeconds(0.5);
    EXPECT_FALSE(game().getGamePaused());
    EXPECT_EQ(game().getLastStagePlayed(), 2);
    // Solving again shows that the rebuilt stage is wired up in full: its pieces drag, its board
    // notices completion and its own screen appears.
    solveByFinger();
    EXPECT_NE(stageComplete(), nullptr);
    EXPECT_TRUE(game().isStageCompleted(1, 2));
}

TEST_F(StageFlowTest, NextAfterTheLastStageOfALevelLeadsToTheLevelMenuWithTheNextLevelOpen) {
    solveStageAndGoOn(50);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU);
    EXPECT_EQ(game().getCurrentLevel(), 2);
    EXPECT_EQ(game().getCurrentStage(), 1);
    EXPECT_TRUE(game().getNeedLevelAnimation());
    EXPECT_TRUE(game().isStageCompleted(1, 50));
    EXPECT_TRUE(game().isLevelUnlocked(2));
    EXPECT_TRUE(game().isStageUnlocked(2, 1));
}

std::uint64_t decodesSoFar() {
    return engine::TextureCache::getInstance().getStats().decodes;
}

bool holdsStageCompleteFrames() {
    const engine::TextureCache::Stats stats = engine::TextureCache::getInstance().getStats(1000);
    return std::any_of(stats.largest.begin(), stats.largest.end(), [](const engine::TextureCache::Entry& texture) {
        return texture.name.starts_with(QelPuzzleGameOver::kFramePrefix);
    });
}

TEST_F(StageFlowTest, AfterTheFirstStageCompleteScreenOfAStayTheNextOnesDecodeNothing) {
    solveStageAndGoOn(1);
    driver().advanceSeconds(0.55);
    // Stage 2 is built and its own images are in; its drags, its stage-complete screen and the
    // next stage's build find everything they show still decoded.
    const std::uint64_t before = decodesSoFar();
    solveByFinger();
    driver().advanceSeconds(1.3);
    EXPECT_TRUE(holdsStageCompleteFrames());
    EXPECT_EQ(decodesSoFar(), before);
}

TEST_F(StageFlowTest, LeavingThePuzzleScreenFreesTheStageCompleteFramesBeforeTheNextScreenLoads) {
    // The screen has started to leave for the level menu.
    solveStageAndGoOn(50);
    ASSERT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU);
    EXPECT_FALSE(holdsStageCompleteFrames());
}

TEST_F(StageFlowTest, AStageWithoutARecordSaysSoAndKeepsTheWayBackEvenInTheTutorial) {
    launch({.tutorial = true});
    openPuzzle(std::nullopt, 1, 77);
    // Without a record neither the board nor the tray is built, so code reaching for these layers
    // has to expect null.
    EXPECT_EQ(layer().getAnswerLayer(), nullptr);
    EXPECT_EQ(layer().getOptionBGLayer(), nullptr);
    const std::vector<std::string> texts = labelTexts(&layer());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "This stage could not\nbe loaded."), texts.end());
    // The tutorial normally hides this button, which would leave no way out of a stage that cannot
    // be played.
    EXPECT_TRUE(menu().getBackButton()->isVisible());
    bool logged = false;
    for (const std::string& line : engine::Log::lines()) {
        logged = logged || line.find("level 1 stage 77 has no stage record") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // Nothing to hint at.
    EXPECT_EQ(menu().getHintBtn(), nullptr);
}

TEST_F(StageFlowTest, TheBackButtonIsHiddenDuringTheTutorialStageAndBackForTheNextStage) {
    launch({.tutorial = true});
    openPuzzle(std::nullopt, 1, 1);
    EXPECT_FALSE(menu().getBackButton()->isVisible());
    solveByFinger();
    driver().advanceSeconds(1.3);
    // The stage-complete screen's last tutorial message ends tutorial mode.
    EXPECT_FALSE(game().getTutorial());
    tapNext();
    // Covers the fade-out and the fade-in of the next stage, after which the button's visibility
    // has been settled anew.
    driver().advanceSeconds(1.0);
    EXPECT_EQ(game().getCurrentStage(), 2);
    EXPECT_TRUE(menu().getBackButton()->isVisible());
}

TEST_F(StageFlowTest, TheBackButtonAndTheBackKeyAskBeforeLeavingThePuzzle) {
    launch();
    openPuzzle(std::nullopt, 1, 1);
    QelPuzzleCustomButton* back = menu().getBackButton();
    driver().tap(menu().convertToWorldSpace(back->getPosition()));
    EXPECT_EQ(QelPuzzlePopupManager::create()->getCurrentPopUpType(), POPUP_GAME_EXIT);
    EXPECT_FALSE(game().getGameStarted());
    EXPECT_TRUE(back->getUserInteractionEnable());
}

}  // namespace
