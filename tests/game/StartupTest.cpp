// Display set-up at launch: the image folder and content scale by frame height, and what the
// delegate hands the engine.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "src/app/QelPuzzleResources.h"
#include "src/scene/QelPuzzleScene.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

// One launch frame and the set-up expected for it. The rows bracket the limit from both sides, so
// a moved threshold or a flipped comparison fails at 1228 or 1229 rather than only at the far
// sizes.
struct FrameCase {
    const char* name;
    float height;
    const char* directory;
    float scale;
};

class ResourceChoice : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ResourceChoice, DependsOnTheFrameHeightOnly) {
    const FrameCase& c = GetParam();
    // Only the height goes in, so the frame's width has no way to affect the choice at this level;
    // the landscape launch below checks the same for the whole start-up.
    const QelPuzzleResourceChoice choice = chooseResourceForFrameHeight(c.height);
    EXPECT_EQ(choice.directory, c.directory);
    EXPECT_FLOAT_EQ(choice.contentScaleFactor, c.scale);
}

// Above 1.2 × 1024 = 1228.8 pixels the large images: 1229 gets them, 1228 does not.
INSTANTIATE_TEST_SUITE_P(FrameHeights, ResourceChoice,
                         ::testing::Values(FrameCase{"LargeTablet", 2560.0f, "HD", 2.5f},
                                           FrameCase{"Tall", 1280.0f, "HD", 2.5f},
                                           FrameCase{"JustAboveTheLimit", 1229.0f, "HD", 2.5f},
                                           FrameCase{"JustBelowTheLimit", 1228.0f, "SD", 1.0f},
                                           FrameCase{"DesignHeight", 1024.0f, "SD", 1.0f},
                                           FrameCase{"Low", 800.0f, "SD", 1.0f}),
                         QelPuzzleTestCaseName());

using StartupTest = GameTest;

// 1280 lies above the 1228.8 limit, so this launch must take the large branch and carry its result
// through to the engine's own state.
TEST_F(StartupTest, TallFrameGetsTheLargeImagesAndTheScaleOnTheEngine) {
    launch(720.0f, 1280.0f);
    const engine::Director* director = engine::Director::getInstance();
    // The whole list is compared, so a second search path left beside the chosen folder fails too.
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"HD"});
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.5f);
    // The design size is the same fixed 640 × 1024 although the frame is 720 × 1280.
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(640.0f, 1024.0f));
    EXPECT_EQ(director->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

// The width of 2400 is far above the limit and the height of 800 below it, so choosing by width or
// by the longer side would give HD here.
TEST_F(StartupTest, WideLandscapeFrameGetsTheSmallImagesWhateverItsWidth) {
    launch(2400.0f, 800.0f);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"SD"});
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.0f);
}

TEST_F(StartupTest, LaunchRunsTheOneSceneAndAsksForTheSurfaceAttributes) {
    launch();
    // Pointers are compared: create() has to hand back the scene already running, and a freshly
    // built one would fail.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), QelPuzzleScene::create());
    const engine::ContextAttributes& attributes = engine::Application::getInstance().getContextAttributes();
    // Only the sum of the four channels is pinned; 8 + 8 + 8 + 8 passes, but so would another
    // split of 32.
    EXPECT_EQ(attributes.red + attributes.green + attributes.blue + attributes.alpha, 32);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    EXPECT_EQ(attributes.multisampling, 0);
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndPausesSoundEachTimeForegroundRestarts) {
    launch();
    engine::Application& app = engine::Application::getInstance();
    app.enterBackground();
    app.enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    const auto pauses = std::count_if(audio().records().begin(), audio().records().end(), [](const auto& r) {
        return r.call == engine::RecordingAudioEngine::Call::PauseAll;
    });
    // The delegate pauses both times; the scene's own pause only the first time.
    EXPECT_EQ(pauses, 3);
    // One return to the foreground undoes both calls above; background entries are not counted
    // against each other.
    app.enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(QelPuzzleScene::create()->getIsDidEnterBackground());
}

}  // namespace
