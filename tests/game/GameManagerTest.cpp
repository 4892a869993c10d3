// The game manager: geometry helpers, cell scale, stored setters, reparenting and going online.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/progress/QelPuzzleAppVersion.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

// One row of the table below: the version given and the one expected after it. googletest allows
// only letters, digits and underscores in a generated test name, so a version such as 1.4.9 could
// not label its own case.
struct VersionCase {
    const char* name;
    const char* version;
    const char* next;
};

class NextAppVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(NextAppVersion, IncreasesTheLastPartAsANumber) {
    engine::Log::setEchoToStderr(false);
    EXPECT_EQ(nextAppVersion(GetParam().version), GetParam().next);
}

// The last part grows without a carry, so 1.4.9 becomes 1.4.10 and not 1.5.0. Letters after its
// digits are dropped (3rc counts as 3 and gives 4), and a last part with no leading digit leaves
// the whole text unchanged. 2147483647 is the largest 32-bit int, so adding one in that type would
// overflow.
INSTANTIATE_TEST_SUITE_P(Versions, NextAppVersion,
                         ::testing::Values(VersionCase{"NineToTen", "1.4.9", "1.4.10"},
                                           VersionCase{"OnePart", "7", "8"},
                                           VersionCase{"NinetyNineToAHundred", "2.0.99", "2.0.100"},
                                           VersionCase{"LettersAfterTheNumberDropped", "1.2.3rc", "1.2.4"},
                                           VersionCase{"BeyondInt", "2147483647", "2147483648"},
                                           VersionCase{"LastPartNoNumber", "1.4.beta", "1.4.beta"},
                                           VersionCase{"LastPartEmpty", "1.4.", "1.4."},
                                           VersionCase{"Empty", "", ""}),
                         QelPuzzleTestCaseName());

class GameManagerTest : public GameTest {
protected:
    // The order matters: the base class prepares the fresh engine, launch sets the frame, and only
    // then is the manager created, since it measures the screen when it starts.
    void SetUp() override {
        GameTest::SetUp();
        launch(540.0f, 960.0f);
        manager_ = QelPuzzleGameManager::create();
    }

    QelPuzzleGameManager* manager_ = nullptr;
};

TEST_F(GameManagerTest, MeasuresTheScreenAtStart) {
    // 540 × 960 covered by 640 × 1024 at 0.9375 pixels a point: 576 points of width are seen.
    EXPECT_EQ(manager_->getScreenSize(), engine::Size(540.0f, 960.0f));
    EXPECT_EQ(manager_->getVisibleSize(), engine::Size(576.0f, 1024.0f));
    // Of the 640 points of width 576 are seen, so (640 - 576) / 2 = 32 are cut off on each side.
    // The window width below is the right edge of the seen part, 32 + 576 = 608.
    EXPECT_EQ(manager_->getScreenPosition(), engine::Vec2(32.0f, 0.0f));
    EXPECT_EQ(manager_->getWindowSize(), engine::Size(608.0f, 1024.0f));
    EXPECT_FLOAT_EQ(manager_->getScreenScale().first, 0.9375f);
    EXPECT_EQ(manager_->getCenterScreen(), engine::Vec2(320.0f, 512.0f));
    // The fraction runs across the seen part: 32 + 0.25 × 576 = 176 and 0.25 × 1024 = 256.
    EXPECT_EQ(manager_->getScreenPosition(0.25f), engine::Vec2(176.0f, 256.0f));
    EXPECT_FALSE(manager_->getInfinityDisplay());
}

// The preference store is empty, so these are the values the manager falls back on when nothing
// has been saved.
TEST_F(GameManagerTest, LoadsThePersistedFieldsOfAFreshInstall) {
    EXPECT_TRUE(manager_->getPlayMusic());
    EXPECT_EQ(manager_->getHintCount(), 5);
    EXPECT_TRUE(manager_->getTutorial());
    EXPECT_EQ(manager_->getCurrentLevel(), 0);
    EXPECT_EQ(manager_->getUserSession(), 0);
    EXPECT_EQ(manager_->getCurrentPopupType(), POPUP_NONE);
    EXPECT_TRUE(manager_->getFirstStageOfTheSession());
    EXPECT_EQ(manager_->getAppVersion(), "1.0");
    EXPECT_EQ(manager_->getNextAppVersion(), "1.1");
    EXPECT_EQ(manager_->getAppName(), "QelPuzzle");
}

TEST_F(GameManagerTest, AStageIsStoredOnlyWhenHigherThanTheOneReached) {
    QelPuzzleUserDefaultManager* store = QelPuzzleUserDefaultManager::create();
    // The level has to be set before the stage, because the stage is stored under a key that ends
    // in the current level's number.
    manager_->setCurrentLevel(3);
    manager_->setCurrentStage(12);
    manager_->setCurrentStage(7);
    // Going back to stage 7 changes the stage in play, while the store keeps 12 as the highest one
    // reached.
    EXPECT_EQ(manager_->getCurrentStage(), 7);
    EXPECT_EQ(store->getIntForKey("Last Played Stage Details for Level ID:3"), 12);
    EXPECT_EQ(store->getIntForKey("Last Played Level ID"), 3);
}

TEST_F(GameManagerTest, SwitchingSoundOffStopsEverySound) {
    // Drops whatever the launch recorded, so the single record expected below can only come from
    // the switch.
    audio().clear();
    manager_->setPlayMusic(false);
    ASSERT_EQ(audio().records().size(), 1u);
    EXPECT_EQ(audio().records().front().call, engine::RecordingAudioEngine::Call::StopAll);
    EXPECT_FALSE(QelPuzzleUserDefaultManager::create()->getBoolForKey("Can play music for Game"));
    manager_->setPlayMusic(true);
    EXPECT_EQ(audio().records().size(), 1u) << "switching on replays nothing";
}

TEST_F(GameManagerTest, OnlineServicesStartTheFirstTimeTheDeviceIsOnlineOnly) {
    // Static, so the lambda can count without capturing anything. It is set to zero separately
    // because a static keeps its value when the test is repeated in one process.
    static int starts;
    starts = 0;
    QelPuzzleGameManager::setNetworkServicesStarter([] { ++starts; });
    manager_->setDeviceNetwork(false);
    EXPECT_EQ(starts, 0);
    manager_->setDeviceNetwork(true);
    // Neither a repeated report of being online nor a return after a break starts the services
    // again.
    manager_->setDeviceNetwork(true);
    manager_->setDeviceNetwork(false);
    manager_->setDeviceNetwork(true);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(manager_->getDeviceNetwork());
}

// The node starts at (110, 60) in the world. Under the new parent, at (-20, 10) and scaled by 2,
// it needs the local position ((110 + 20) / 2, (60 - 10) / 2) = (65, 25) to stay there.
TEST_F(GameManagerTest, ReparentingKeepsTheWorldPositionAndTheActions) {
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    from->setPosition(100.0f, 50.0f);
    to->setPosition(-20.0f, 10.0f);
    to->setScale(2.0f);
    QelPuzzleScene* scene = QelPuzzleScene::create();
    scene->addChild(from);
    scene->addChild(to);
    engine::Node* node = engine::Node::create();
    node->setPosition(10.0f, 10.0f);
    from->addChild(node, 3);
    node->runAction(engine::MoveBy::create(1.0f, {10.0f, 0.0f}));

    manager_->changeParentTo(node, from, 9);
    EXPECT_EQ(node->getLocalZOrder(), 3) << "onto its own parent nothing changes";

    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2::ZERO);
    manager_->changeParentTo(node, to, 4);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getLocalZOrder(), 4);
    // Compared with a small tolerance because the position passes through float transforms in both
    // directions.
    EXPECT_TRUE(node->convertToWorldSpace(engine::Vec2::ZERO).fuzzyEquals(world, 1e-3f));
    // The move is still on the node after the change of parent, neither stopped nor doubled.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The position through the parent is (110, 210). Less half of 40 × 20 for the centred anchor, that
// gives (90, 200). The scale of 3 does not enter the size, and once the anchor is ignored the
// corner is (110, 210) itself.
TEST_F(GameManagerTest, WorldRectIsPositionThroughTheParentLessTheAnchor) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100.0f, 200.0f);
    QelPuzzleScene::create()->addChild(parent);
    engine::Node* node = engine::Node::create();
    node->setContentSize({40.0f, 20.0f});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10.0f, 10.0f);
    node->setScale(3.0f);
    parent->addChild(node);
    EXPECT_EQ(manager_->getWorldRect(node), engine::Rect(90.0f, 200.0f, 40.0f, 20.0f));
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(manager_->getWorldRect(node), engine::Rect(110.0f, 210.0f, 40.0f, 20.0f));
}

// Only the ancestors count: hiding the node leaves the answer true, hiding its parent turns it
// false.
TEST_F(GameManagerTest, VisibleParentsIgnoreTheNodeItself) {
    engine::Node* parent = engine::Node::create();
    QelPuzzleScene::create()->addChild(parent);
    engine::Node* node = engine::Node::create();
    parent->addChild(node);
    node->setVisible(false);
    EXPECT_TRUE(manager_->hasVisibleParents(node));
    parent->setVisible(false);
    EXPECT_FALSE(manager_->hasVisibleParents(node));
}

// Red is the highest of the three bytes and blue the lowest, so 0xE00C0C is 224, 12, 12. The
// four-part colour is given full alpha.
TEST_F(GameManagerTest, ColoursComeFromRrGgBbIntegers) {
    EXPECT_EQ(manager_->getColor3BByHex(0x12AB0F), engine::Color3B(0x12, 0xAB, 0x0F));
    EXPECT_EQ(manager_->getColor4BByHex(0xE00C0C), engine::Color4B(224, 12, 12, 255));
}

// The font is named by its file alone and the manager puts res/fonts/ in front. An integer colour
// comes out opaque, while the overload without a font keeps the alpha of the colour it is handed,
// 4 in this case.
TEST_F(GameManagerTest, LabelsAreCentredInTheGamesFontsWithTheColourGiven) {
    engine::Label* label = manager_->getLabel("PLAY", "Roboto-Bold.ttf", 30.0f, 0x12AB0F);
    EXPECT_EQ(label->getString(), "PLAY");
    EXPECT_EQ(label->getFontFile(), "res/fonts/Roboto-Bold.ttf");
    EXPECT_EQ(label->getFontSize(), 30.0f);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(0x12, 0xAB, 0x0F, 255));
    EXPECT_EQ(label->getDimensions(), engine::Size::ZERO);
    engine::Label* system = manager_->getLabel("1", 20.0f, engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(system->getTextColor(), engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(system->getHorizontalAlignment(), engine::TextHAlignment::Center);
}

// Both ends of the range are included and the numbers are not padded with zeros. A range that ends
// before it starts, 4 to 3, gives an animation without frames, not a null pointer.
TEST_F(GameManagerTest, FrameAnimationsNameOneImagePerNumberInOrder) {
    engine::Animate* animate = manager_->getSpriteAnimation("Gameplay/Star", 1, 3, 0.1f);
    EXPECT_EQ(animate->getAnimation()->getFrames(),
              (std::vector<std::string>{"Gameplay/Star1.png", "Gameplay/Star2.png", "Gameplay/Star3.png"}));
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_TRUE(manager_->getSpriteAnimation("Gameplay/Star", 4, 3, 0.1f)->getAnimation()->getFrames().empty());
}

// The action runs two levels below the paused node, so a pause that reached only direct children
// would let it move. After the resume, half of the one-second move covers 30 of 60 points. The
// tolerance of 1 is the distance covered in one frame of 1/60 s.
TEST_F(GameManagerTest, PausingATreeReachesEveryDescendant) {
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    QelPuzzleScene::create()->addChild(root);
    root->addChild(child);
    child->addChild(grandchild);
    grandchild->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));
    manager_->pauseNodeWithChildren(root);
    runFor(0.5);
    EXPECT_EQ(grandchild->getPositionX(), 0.0f);
    manager_->resumeNodeWithChildren(root);
    runFor(0.5);
    EXPECT_NEAR(grandchild->getPositionX(), 30.0f, 1.0f);
}

}  // namespace
