// The scene controller: launch timeline, screen hand-over, pause and lifecycle routing, custom
// events and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleBackKeyRule.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/scene/QelPuzzleSlideMenuInterface.h"
#include "src/scene/QelPuzzleSplashAnimation.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

using Calls = std::vector<std::string>;

// A screen that follows the hand-over protocol with a 0.3 s exit and records what it is asked.
class FakeScreen : public QelPuzzleBaseMenu {
public:
    // The new screen is autoreleased, so it goes away by itself unless the scene retains it by
    // adding it as a child.
    static FakeScreen* create(enumSceneTypes type, std::shared_ptr<Calls> calls) {
        auto* screen = new FakeScreen(type, std::move(calls));
        screen->autorelease();
        return screen;
    }

    // The note comes first, because removal may release the last reference and destroy this
    // object.
    void removeScene() override {
        note("removeScene");
        removeFromParentAndCleanup(true);
    }
    // The first screen after launch has no predecessor to take away. Any later one calls
    // changeScene at once, which is what removes the leaving screen.
    void playAppearTransitionAnimation() override {
        note("appear");
        if (QelPuzzleScene::create()->getPreviousSceneType() != SCENE_LAUNCH) {
            QelPuzzleScene::create()->changeScene();
        }
    }
    // The exit lasts 0.3 s and only then asks the scene to bring in the next screen. Tests that
    // wait 0.35 s therefore see the hand-over finished.
    void playDisappearTransitionAnimation() override {
        note("disappear");
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([] {
                                               QelPuzzleScene::create()->addNextScene(engine::Vec2::ZERO);
                                           })));
    }
    void handleGamePause() override { note("pause"); }
    void handleGameResume() override { note("resume"); }
    void handleApplicationEnterBackground() override { note("background"); }
    void handleApplicationEnterForeground() override { note("foreground"); }
    // The distance is cut to a whole number to keep the recorded text short: 400.0 becomes "slide
    // out 400".
    void playSlidemenuAppearAnimation(float, float distance) override {
        note("slide out " + std::to_string(static_cast<int>(distance)));
    }
    void playSlidemenuDisppearAnimation(float) override { note("slide back"); }
    void addUI() override {}
    void uiAppearAnimationCompleted() override {}
    void uiDisappearAnimationCompleted() override {}
    void handleSlidemenuAppearCompleted() override {}
    void handleSlidemenuDisppearCompleted() override {}

private:
    FakeScreen(enumSceneTypes type, std::shared_ptr<Calls> calls) : calls_(std::move(calls)) { setSceneType(type); }
    // Each entry starts with the number of the screen's type, so "1 disappear" comes from the main
    // menu and "2 appear" from the level menu. That lets one list show the order of calls across
    // several screens.
    void note(const std::string& call) { calls_->push_back(std::to_string(getSceneType()) + " " + call); }

    // Shared with the fixture and the other screens, so entries made by a screen survive its
    // removal.
    std::shared_ptr<Calls> calls_;
};

class FakeSlideMenu : public QelPuzzleSlideMenuInterface {
public:
    // The node starts hidden and is held by a RefPtr, so it lives as long as this object, whether
    // or not it is in the scene.
    FakeSlideMenu() : node_(engine::Node::create()) { node_->setVisible(false); }
    engine::Node* getSlideMenuNode() override { return node_.get(); }
    float getDistanceToMove() override { return 400.0f; }
    // std::to_string writes six decimals, so a duration of 0.2 is recorded as "0.200000".
    void playAppearAnimation(float duration) override {
        calls.push_back("menu out " + std::to_string(duration));
        node_->setVisible(true);
    }
    void playDisappearAnimation(float duration) override {
        calls.push_back("menu in " + std::to_string(duration));
        node_->setVisible(false);
    }

    Calls calls;

private:
    engine::RefPtr<engine::Node> node_;
};

// Only records what it is asked to open. related and returns grow together, so the entries at one
// index belong to the same call.
class FakePopups : public QelPuzzlePopupManagerInterface {
public:
    void showPopup(enumPopupTypes type) override { shown.push_back(type); }
    void addRelationship(enumPopupTypes type, bool returnToPrevious) override {
        related.push_back(type);
        returns.push_back(returnToPrevious);
    }

    std::vector<int> shown;
    std::vector<int> related;
    std::vector<bool> returns;
};

class SceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene_ = QelPuzzleScene::create();
        for (enumSceneTypes type : {SCENE_MAIN_MENU, SCENE_LEVEL_MENU, SCENE_TERMS}) {
            // Three types get a maker; the stage menu gets none, which one test below relies on.
            // The type is captured by value, as the loop variable is gone when the maker runs.
            scene_->getScreenTable().setMaker(type, [this, type] { return FakeScreen::create(type, calls_); });
        }
        // Only the address of a fixture member is registered, so it must be taken back before the
        // fixture is destroyed.
        QelPuzzleManagerHome::setPopupManager(&popups_);
        scene_->setSlideMenuMaker([this] { return &slideMenu_; });
    }
    void TearDown() override {
        QelPuzzleManagerHome::setPopupManager(nullptr);
        GameTest::TearDown();
    }

    // A player past the tutorial, so that the back key counts.
    void launchReturningPlayer() {
        // The preferences are written before launch, so that they are in place when the game reads
        // them. The key strings must match the game's own letter for letter, or the values would
        // go unread.
        engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
        store.setBool("User Defalut Has Key Values", true);
        store.setBool("Needs Tutorial to be played to player", false);
        store.setBool("Can play music for Game", true);
        launch();
    }
    // Launch and splash up to the first screen.
    void launchToFirstScreen() {
        launchReturningPlayer();
        // The first screen arrives between 4.45 and 4.55 s after launch, so 4.6 s is just past it.
        // Clearing the list then drops its "1 appear" and lets tests start from an empty record.
        runFor(4.6);
        calls_->clear();
    }
    static void pressBack() {
        // The false marks the release of the key, which is what the scene reacts to; a press with
        // true is ignored.
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, false);
    }
    void observeBackPosts() {
        // Keeps the object sent with each post, so tests can check both the number of posts and
        // that the scene is the sender.
        engine::NotificationCenter::getInstance().addObserver(
            this, [this](engine::Ref* object) { posts_.push_back(object); }, QelPuzzleScene::kBackButtonNotification);
    }
    // Searches the direct children only and returns the first of the wanted type, or null when
    // there is none.
    template <class T>
    T* findChild() const {
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* match = dynamic_cast<T*>(child)) {
                return match;
            }
        }
        return nullptr;
    }

    QelPuzzleScene* scene_ = nullptr;
    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
    FakeSlideMenu slideMenu_;
    FakePopups popups_;
    std::vector<engine::Ref*> posts_;
};

// Walks the launch timeline in small steps. At 0.45 s nothing has run; by 0.55 s the first step is
// done and the splash is up; at 4.45 s the scene is still launching; by 4.55 s the main menu is
// current; by 4.65 s the splash is gone.
TEST_F(SceneTest, LaunchShowsTheLoadingLayerThenTheSplashThenTheFirstScreenUnderIt) {
    std::vector<std::string> order;
    // The first step records the level count at the moment it runs, so the order list also proves
    // that the levels were loaded by then.
    scene_->setLaunchSteps({[&] {
                                order.push_back("reachability, " +
                                                std::to_string(QelPuzzleLevelManager::create()->getLevelCount()) +
                                                " levels");
                            },
                            [&] { order.push_back("sync"); }});
    launch();
    ASSERT_NE(scene_->getLoadingLayer(), nullptr);
    EXPECT_EQ(scene_->getLoadingLayer()->getColor(), engine::Color3B(224, 12, 12));
    EXPECT_EQ(host().getRecordedCalls().front().method, "dismissLoader");

    runFor(0.45);
    EXPECT_TRUE(order.empty());
    runFor(0.1);
    // The catalogue is loaded first, before the splash shows.
    EXPECT_EQ(order, (std::vector<std::string>{"reachability, 12 levels"}));
    EXPECT_EQ(scene_->getLoadingLayer(), nullptr);
    // The splash is expected as the last child; the cast gives null for another type, which the
    // next line catches.
    auto* splash = dynamic_cast<QelPuzzleSplashAnimation*>(scene_->getChildren().back());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getLocalZOrder(), 110);

    runFor(3.9);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_LAUNCH);
    runFor(0.1);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_MAIN_MENU);
    EXPECT_EQ(scene_->getPreviousSceneType(), SCENE_LAUNCH);
    EXPECT_EQ(*calls_, Calls{"1 appear"});
    EXPECT_EQ(order.back(), "sync");
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    EXPECT_TRUE(game->getGameLaunched());
    EXPECT_TRUE(game->getGamePaused()) << "until the screen's entry ends";
    EXPECT_EQ(game->getUserSession(), 1);
    EXPECT_NE(findChild<QelPuzzleSplashAnimation>(), nullptr) << "the splash is still fading";
    runFor(0.1);
    // The splash stays above the first screen for a moment after that screen is added, which is
    // why it is found before this frame step and not after it.
    EXPECT_EQ(findChild<QelPuzzleSplashAnimation>(), nullptr);
    EXPECT_EQ(slideMenu_.getSlideMenuNode()->getParent(), scene_);
    EXPECT_EQ(slideMenu_.getSlideMenuNode()->getLocalZOrder(), 6);
}

// Time in the background doesn't count: 2.0 s before and 2.45 s after make 4.45 s, just short of
// the first screen, and another 0.1 s brings it. The 10 s between add nothing.
TEST_F(SceneTest, TheSplashStopsInTheBackgroundAndGoesOnWhereItWas) {
    launch();
    runFor(2.0);
    engine::Application::getInstance().enterBackground();
    runFor(10.0);
    engine::Application::getInstance().enterForeground();
    runFor(2.45);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_LAUNCH);
    runFor(0.1);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_MAIN_MENU);
}

TEST_F(SceneTest, TheTermsComeFirstWhenTheHostAskedBeforeLaunchEnded) {
    launch();
    runFor(1.0);
    // Set 1.0 s into the launch, well before the first screen is chosen, so the choice must be
    // made at the end of the launch and not at its start.
    QelPuzzleGameManager::create()->setShowTermsOnLaunch(true);
    runFor(3.6);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_TERMS);
    EXPECT_EQ(*calls_, Calls{"5 appear"});
}

// The scene's types and its displayed screen change at different times: loadNextScene updates the
// types at once, while the screen itself is replaced only after the leaving one has played its
// exit.
TEST_F(SceneTest, AChangeOfScreenHandsOverFromTheLeavingToTheArrivingScreen) {
    launchToFirstScreen();
    QelPuzzleBaseMenu* mainMenu = scene_->getCurrentScene();
    scene_->loadNextScene(SCENE_LEVEL_MENU);
    // The types change at once, while the leaving screen is still on display.
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_LEVEL_MENU);
    EXPECT_EQ(scene_->getPreviousSceneType(), SCENE_MAIN_MENU);
    EXPECT_EQ(scene_->getCurrentScene(), mainMenu);
    runFor(0.35);
    // The leaving screen plays its exit, the arriving one is added and appears, and its
    // changeScene call then removes the old one. So both are in the scene for a short while.
    EXPECT_EQ(*calls_, (Calls{"1 disappear", "2 appear", "1 removeScene"}));
    ASSERT_NE(scene_->getCurrentScene(), nullptr);
    EXPECT_EQ(scene_->getCurrentScene()->getSceneType(), SCENE_LEVEL_MENU);
    EXPECT_EQ(scene_->getCurrentScene()->getParent(), scene_);
    EXPECT_EQ(scene_->getCurrentScene()->getLocalZOrder(), 5);
}

// The types still move to the stage menu, but with no maker there is nothing to add, so the main
// menu stays as the current screen.
TEST_F(SceneTest, ATypeWithoutAScreenClassLeavesNoNextScreen) {
    launchToFirstScreen();
    QelPuzzleBaseMenu* mainMenu = scene_->getCurrentScene();
    scene_->loadNextScene(SCENE_STAGE_MENU);
    runFor(0.35);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_STAGE_MENU);
    EXPECT_EQ(scene_->getCurrentScene(), mainMenu);
    EXPECT_EQ(*calls_, Calls{"1 disappear"});
    // Asking for the change with no next screen waiting must leave the displayed one alone and not
    // put null in its place.
    scene_->changeScene();
    EXPECT_EQ(scene_->getCurrentScene(), mainMenu);
}

TEST_F(SceneTest, ValuesOutsideOneToSevenChangeNothing) {
    launchToFirstScreen();
    scene_->loadNextScene(SCENE_LAUNCH);
    // The cast makes a value just below the valid range; SCENE_LAUNCH is refused in the same way,
    // so launch can't be entered again.
    scene_->loadNextScene(static_cast<enumSceneTypes>(0));
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_MAIN_MENU);
    EXPECT_TRUE(calls_->empty());
}

// Pause is passed to the screen only if its own type equals the scene's current type. The two
// differ from loadNextScene until the new screen has taken over.
TEST_F(SceneTest, PauseReachesTheScreenOnlyWhenItIsTheRecordedOne) {
    launchToFirstScreen();
    scene_->handleGamePause();
    scene_->handleGameResume();
    EXPECT_EQ(*calls_, (Calls{"1 pause", "1 resume"}));
    EXPECT_FALSE(QelPuzzleGameManager::create()->getGamePaused());

    scene_->loadNextScene(SCENE_LEVEL_MENU);
    calls_->clear();
    scene_->handleGamePause();
    EXPECT_TRUE(calls_->empty()) << "a change of screen is under way";
    // The game's own flag is set even though no screen was told, so the pause isn't lost during a
    // change of screen.
    EXPECT_TRUE(QelPuzzleGameManager::create()->getGamePaused());
}

// Each event is sent twice, but the screen hears of it once: the scene remembers that it is in the
// background and ignores a repeat.
TEST_F(SceneTest, BackgroundAndForegroundReachTheScreenOnceEach) {
    launchToFirstScreen();
    QelPuzzleGameManager::create()->setButtonSingleTouch(true);
    engine::Application::getInstance().enterBackground();
    engine::Application::getInstance().enterBackground();
    // Drops what going to the background recorded, so the indexes below count from the return.
    audio().clear();
    engine::Application::getInstance().enterForeground();
    engine::Application::getInstance().enterForeground();
    EXPECT_EQ(*calls_, (Calls{"1 background", "1 foreground"}));
    EXPECT_FALSE(QelPuzzleGameManager::create()->getButtonSingleTouch());
    // The delegate resumes, then the scene reloads and resumes the effects; the second time only
    // the delegate resumes.
    using Call = engine::RecordingAudioEngine::Call;
    const auto& records = audio().records();
    // Twelve records: the delegate's resume, a stop, the preloads from index 2 to 9, the scene's
    // resume at 10, and the delegate's resume for the second return at 11. Adding or removing a
    // preloaded effect changes this number.
    ASSERT_EQ(records.size(), 12u);
    EXPECT_EQ(records[0].call, Call::ResumeAll);
    EXPECT_EQ(records[1].call, Call::StopAll);
    EXPECT_EQ(records[2].call, Call::Preload);
    EXPECT_EQ(records[10].call, Call::ResumeAll);
    EXPECT_EQ(records[11].call, Call::ResumeAll);
}

TEST_F(SceneTest, ReturningBeforeTheFirstScreenOnlyClearsTheBackgroundFlag) {
    launch();
    QelPuzzleGameManager::create()->setButtonSingleTouch(true);
    engine::Application::getInstance().enterBackground();
    EXPECT_TRUE(scene_->getIsDidEnterBackground());
    audio().clear();
    engine::Application::getInstance().enterForeground();
    EXPECT_FALSE(scene_->getIsDidEnterBackground());
    // With no screen yet, the return skips the rest of the handling, so this flag stays set. In
    // the test above, with a screen on display, it is cleared.
    EXPECT_TRUE(QelPuzzleGameManager::create()->getButtonSingleTouch());
    ASSERT_EQ(audio().records().size(), 1u) << "only the delegate's own resume";
}

// The popup event comes first, because the terms event starts a change of screen.
TEST_F(SceneTest, CustomEventsShowTheTermsOrTheHintsPopup) {
    launchToFirstScreen();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(QelPuzzleScene::kInstallHintsRewardedEvent);
    EXPECT_EQ(popups_.shown, std::vector<int>{POPUP_HINTS_EARNED});
    events->dispatchCustomEvent(QelPuzzleScene::kShowTermsEvent);
    EXPECT_EQ(scene_->getCurrentSceneType(), SCENE_TERMS);
    EXPECT_EQ(scene_->getPreviousSceneType(), SCENE_MAIN_MENU);
}

// The lock is still on 0.25 s after the press and off at 0.35 s. A single press gives one post,
// one click sound and no quit warning.
TEST_F(SceneTest, OneBackPressIsPassedOnAndLocksTheKeyForAFewTenthsOfASecond) {
    launchToFirstScreen();
    observeBackPosts();
    audio().clear();
    pressBack();
    EXPECT_EQ(posts_, std::vector<engine::Ref*>{scene_});
    EXPECT_TRUE(scene_->getBackKeyLock());
    EXPECT_EQ(audio().playedFiles(), std::vector<std::string>{"res/SoundFiles/CF_GenericClick.wav"});
    runFor(0.25);
    EXPECT_TRUE(scene_->getBackKeyLock());
    runFor(0.1);
    EXPECT_FALSE(scene_->getBackKeyLock());
    EXPECT_TRUE(popups_.related.empty());
}

// The second press comes 0.2 s after the first, inside the lock, so it opens the warning and posts
// nothing. It also releases the lock, so a third press would start afresh.
TEST_F(SceneTest, TwoPressesWithinTheLockOpenTheQuitWarningAndTwoFurtherApartDoNot) {
    launchToFirstScreen();
    observeBackPosts();
    pressBack();
    runFor(0.2);
    pressBack();
    EXPECT_EQ(popups_.related, std::vector<int>{POPUP_EXIT_WARNING});
    EXPECT_EQ(popups_.returns, std::vector<bool>{false});
    EXPECT_FALSE(scene_->getBackKeyLock());
    EXPECT_EQ(posts_.size(), 1u);

    runFor(1.0);
    pressBack();
    runFor(0.5);
    pressBack();
    EXPECT_EQ(popups_.related.size(), 1u);
    // One post from the first pair plus two from the later pair: 0.5 s between presses outlasts
    // the lock, so each of those counts as a single press.
    EXPECT_EQ(posts_.size(), 3u);
}

TEST_F(SceneTest, WhileTheQuitWarningShowsTheBackKeyOnlyClearsTheLock) {
    launchToFirstScreen();
    observeBackPosts();
    // Sets the popup type directly, since the fake popup manager only records requests and never
    // makes a popup current.
    QelPuzzleGameManager::create()->setCurrentPopupType(POPUP_EXIT_WARNING);
    pressBack();
    runFor(0.1);
    pressBack();
    EXPECT_TRUE(posts_.empty());
    EXPECT_TRUE(popups_.related.empty());
    EXPECT_FALSE(scene_->getBackKeyLock());
}

// Launches without the returning player's preferences, so the tutorial is still active; the
// assertion below makes sure of that before the key is tried.
TEST_F(SceneTest, DuringTheTutorialTheBackKeyDoesNothingAtAll) {
    launch();
    runFor(4.6);
    ASSERT_TRUE(QelPuzzleGameManager::create()->getTutorial());
    observeBackPosts();
    audio().clear();
    pressBack();
    EXPECT_TRUE(posts_.empty());
    EXPECT_TRUE(audio().records().empty());
}

TEST_F(SceneTest, WithTheSlideMenuOpenTheBackKeyClosesItAndPostsNothing) {
    launchToFirstScreen();
    observeBackPosts();
    scene_->playSlidemenuAppearAnimation(0.2f);
    EXPECT_TRUE(scene_->isSlideMenuVisible());
    // While the game is paused the key is passed on and doesn't close the slide menu, so the pause
    // has to be lifted for this case.
    QelPuzzleGameManager::create()->setGamePaused(false);
    pressBack();
    EXPECT_FALSE(scene_->isSlideMenuVisible());
    EXPECT_TRUE(posts_.empty());
    EXPECT_EQ(*calls_, (Calls{"1 slide out 400", "1 slide back"}));
    // The menu opens with the 0.2 s passed in above, while the back key closes it with a duration
    // of its own, 0.15 s.
    EXPECT_EQ(slideMenu_.calls, (Calls{"menu out 0.200000", "menu in 0.150000"}));
}

TEST_F(SceneTest, OtherKeysAndKeyPressesAreIgnored) {
    launchToFirstScreen();
    observeBackPosts();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(engine::KeyCode::Back, true);
    events->dispatchKey(engine::KeyCode::Enter, false);
    EXPECT_TRUE(posts_.empty());
    // Backspace counts as a back key too, so its release gives the one post that the two events
    // above didn't.
    events->dispatchKey(engine::KeyCode::Backspace, false);
    EXPECT_EQ(posts_.size(), 1u);
}

// The state is filled by position with five flags. Reordering the fields of QelPuzzleBackKeyState
// would still compile but change what each case means.
struct BackKeyCase {
    const char* name;
    QelPuzzleBackKeyState state;
    QelPuzzleBackKeyOutcome outcome;
};

class BackKeyRule : public ::testing::TestWithParam<BackKeyCase> {};

// The rule is a plain function of the state, so it can be tested here without a scene, a launch or
// any waiting.
TEST_P(BackKeyRule, DecidesFromTheStateAtThePress) {
    EXPECT_EQ(decideBackKey(GetParam().state), GetParam().outcome);
}

using O = QelPuzzleBackKeyOutcome;
// The cases with several flags set fix the order of precedence: the tutorial beats the slide menu,
// an open slide menu beats the lock unless the game is paused, and a quit warning on display beats
// the lock. Without that last one, a second press would open the warning again on top of itself.
INSTANTIATE_TEST_SUITE_P(
    States, BackKeyRule,
    ::testing::Values(
        // tutorial, paused, slide menu, locked, quit warning
        BackKeyCase{"InTheTutorial", {true, false, true, false, false}, O::Ignore},
        BackKeyCase{"SlideMenuOpen", {false, false, true, true, false}, O::CloseSlideMenu},
        // A popup over the open slide menu hears the key instead.
        BackKeyCase{"PopupOverTheSlideMenu", {false, true, true, false, false}, O::PassOn},
        BackKeyCase{"Paused", {false, true, false, false, false}, O::PassOn},
        BackKeyCase{"Locked", {false, false, false, true, false}, O::OpenExitWarning},
        BackKeyCase{"QuitWarningUp", {false, false, false, false, true}, O::ClearLock},
        BackKeyCase{"LockedWithQuitWarningUp", {false, false, false, true, true}, O::ClearLock}),
    QelPuzzleTestCaseName());

}  // namespace
