// The solve script command picks each piece up at a point of its own, also where neighbours crowd it.
#include "GameplayTestFixture.h"

#include <sstream>
#include <string>

#include "engine/driver/ScriptRunner.h"
#include "engine/scene/Director.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/scripting/QelPuzzlePlayScriptCommands.h"

namespace {

using engine::Vec2;

class SolveCommandTest : public GameplayTest {
protected:
    // Two one-cell pieces lying in free space, the one drawn in front `offsetCells` tray cells to the
    // right of the one behind it. A piece cell's touch area reaches 0.3 cells past its edge.
    void crowdTwoPieces(float offsetCells) {
        launch();
        openPuzzle(stage({"3 5"}));
        engine::Director::getInstance()->updateDrawOrder();
        QelPuzzleOptionLayer* blue = &piece(CELL_BLUE);
        QelPuzzleOptionLayer* pink = &piece(CELL_PINK);
        QelPuzzleOptionLayer* front = blue->getDrawOrder() > pink->getDrawOrder() ? blue : pink;
        QelPuzzleOptionLayer* behind = front == blue ? pink : blue;
        const float trayCell = layer().getCellSize().width * QelPuzzleOptionLayer::kTrayScale;
        const Vec2 spot(game().getScreenRect().getMinX() + 100, 300);
        behind->setPosition(behind->getParent()->convertToNodeSpace(spot));
        front->setPosition(front->getParent()->convertToNodeSpace(spot + Vec2(offsetCells * trayCell, 0)));
        driver().advanceFrames(1);
    }

    int solve() {
        engine::ScriptRunner runner(driver(), out_, err_);
        QelPuzzlePlayScriptCommands::registerCommands(runner);
        std::istringstream script("solve\n");
        return runner.run(script, "test");
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SolveCommandTest, APieceWhoseCentreANeighboursTouchAreaClaimsIsPickedUpBesideIt) {
    // The front piece's touch area covers the centre of the one behind, not all of it.
    crowdTwoPieces(0.7f);
    EXPECT_EQ(solve(), engine::ScriptRunner::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "solve {\"level\":1,\"stage\":1,\"pieces\":2}\n");
    EXPECT_FALSE(game().getButtonSingleTouch());
}

TEST_F(SolveCommandTest, APieceLyingOnAnotherColoursCellsIsPutAsideBeforeThatOneGoesHome) {
    launch();
    openPuzzle(stage({"3 5"}));
    // Blue (column 1) dropped on pink's cell (column 2): accepted, as any fitting drop is.
    dragOnto(piece(CELL_BLUE), 2, 1);
    ASSERT_FALSE(piece(CELL_BLUE).getPlacementCells().empty());
    EXPECT_EQ(solve(), engine::ScriptRunner::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "solve {\"level\":1,\"stage\":1,\"pieces\":2}\n");
}

TEST_F(SolveCommandTest, APieceCoveredWhollyByANeighboursTouchAreaIsReportedAndNothingIsTouched) {
    crowdTwoPieces(0.0f);
    EXPECT_EQ(solve(), engine::ScriptRunner::kExitScriptError);
    EXPECT_NE(err_.str().find("cannot be picked up: the touch areas of the pieces in front of it cover every cell "
                              "of it"),
              std::string::npos)
        << err_.str();
    EXPECT_FALSE(game().getButtonSingleTouch());
}

}  // namespace
