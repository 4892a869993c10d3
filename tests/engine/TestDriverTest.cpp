// The test driver: input crosses the frame-pixel boundary like real input; time is frames.
#include "engine/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Sends fingers and application changes through a TestDriver and checks what touch listeners and
// the application delegate get to hear, with presented frames as the measure of time. The Director
// and the Application are shared by the whole process, so both are reset before and after each
// test. Where touches are checked, the driver and a running scene come first, then a listener that
// writes each event into a local list or string, and that log is compared as a whole, which fixes
// the order as well as the contents.
class TestDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Director::getInstance()->reset();
        Application::getInstance().reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Application::getInstance().reset();
        Log::setEchoToStderr(true);
    }
};

TEST_F(TestDriverTest, SecondsBecomeWholeFramesRoundedUp) {
    const struct {
        double seconds;
        int frames;
    } cases[] = {{0.0, 0}, {-1.0, 0}, {0.3, 18}, {0.5, 30}, {1.0 / 60.0, 1}, {0.001, 1}, {4.0, 240}};
    for (const auto& c : cases) {
        EXPECT_EQ(TestDriver::framesFor(c.seconds, 1.0 / 60.0), c.frames) << c.seconds;
    }
    TestDriver driver;
    driver.advanceSeconds(0.5);
    EXPECT_EQ(driver.getBackend().getPresentedFrames(), 30u);
    EXPECT_DOUBLE_EQ(driver.getBackend().getElapsedTime(), 0.5);
}

TEST_F(TestDriverTest, FingersArriveAtTheWorldPointsGivenThroughACroppedFrame) {
    // A wide frame over a portrait design: the no-border policy scales by 1.25 and cuts top and bottom.
    TestDriver driver(HeadlessBackend::Options{Size(800, 1024), 1.0 / 60.0});
    Director::getInstance()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
    // Without a crop the test would say nothing about the offset. At scale 1.25 the frame shows
    // 1024 / 1.25 = 819.2 units of height, so the visible part starts at (1024 - 819.2) / 2 =
    // 102.4. The points used below lie inside it.
    ASSERT_GT(Director::getInstance()->getVisibleOrigin().y, 0.0f);
    Director::getInstance()->runWithScene(Scene::create());

    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    const auto note = [&](const char* what, Touch* touch) {
        // A point goes to frame pixels and back in floating point and may return slightly off.
        // Rounding keeps 199.99 at 200, where a bare cast would cut it to 199.
        seen.push_back(std::string(what) + " " + std::to_string(touch->getId()) + " " +
                       std::to_string(static_cast<int>(std::lround(touch->getLocation().x))) + "," +
                       std::to_string(static_cast<int>(std::lround(touch->getLocation().y))));
    };
    listener->onTouchBegan = [&](Touch* touch, Event*) { note("began", touch); return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) { note("moved", touch); };
    listener->onTouchEnded = [&](Touch* touch, Event*) { note("ended", touch); };
    listener->onTouchCancelled = [&](Touch* touch, Event*) { note("cancelled", touch); };
    Director::getInstance()->getEventDispatcher()->addListenerWithFixedPriority(listener, 1);

    // Two steps split the way in half: the first move lands on 200,400, the second on the end
    // point, and the finger is lifted there.
    driver.drag(Vec2(100, 200), Vec2(300, 600), 2);
    driver.touchDown(Vec2(10, 900), 4);
    driver.touchMove(Vec2(20, 880), 4);
    driver.touchCancel(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 100,200", "moved 0 200,400", "moved 0 300,600", "ended 0 300,600",
                                              "began 4 10,900", "moved 4 20,880", "cancelled 4 20,880"}));
    // Seven events were heard but only three frames shown, so an input event does not cost a frame
    // of its own.
    EXPECT_EQ(driver.getBackend().getPresentedFrames(), 3u);
}

TEST_F(TestDriverTest, LiftingEveryFingerEndsThoseStillDownWhereTheyWereLastSeen) {
    TestDriver driver;
    Director::getInstance()->runWithScene(Scene::create());
    std::vector<std::string> ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        ended.push_back(std::to_string(touch->getId()) + " " +
                        std::to_string(static_cast<int>(std::lround(touch->getLocation().x))));
    };
    Director::getInstance()->getEventDispatcher()->addListenerWithFixedPriority(listener, 1);

    // Three different fates: finger 0 stays where it went down, finger 3 moves from 200 to 250,
    // and finger 5 is lifted before the call.
    driver.touchDown(Vec2(100, 100), 0);
    driver.touchDown(Vec2(200, 200), 3);
    driver.touchMove(Vec2(250, 200), 3);
    driver.touchDown(Vec2(300, 300), 5);
    driver.touchUp(Vec2(300, 300), 5);
    driver.liftEveryFinger();
    // Finger 5 comes first and only once, from its own touchUp(). The other two follow in the
    // order of their ids, and finger 3 ends at 250 rather than at its starting point.
    EXPECT_EQ(ended, (std::vector<std::string>{"5 300", "0 100", "3 250"}));
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getActiveTouchCount(), 0u);
    EXPECT_EQ(driver.getBackend().getPresentedFrames(), 1u);
    // With none down there is nothing to lift and no frame.
    driver.liftEveryFinger();
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(driver.getBackend().getPresentedFrames(), 1u);
}

TEST_F(TestDriverTest, BackgroundAndForegroundGoThroughTheApplication) {
    struct Delegate : ApplicationDelegate {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { calls += "background;"; }
        void applicationWillEnterForeground() override { calls += "foreground;"; }
        std::string calls;
    } delegate;
    Application::getInstance().setDelegate(&delegate);
    TestDriver driver;
    driver.enterBackground();
    driver.enterForeground();
    EXPECT_EQ(delegate.calls, "background;foreground;");
}

TEST_F(TestDriverTest, GoingToTheBackgroundOrLosingFocusCancelsEveryFingerFirst) {
    std::string calls;
    // Writes into the same string as the touch listener below. One shared log is what makes the
    // order between cancelled fingers and application callbacks visible.
    struct Delegate : ApplicationDelegate {
        explicit Delegate(std::string& log) : calls(log) {}
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { calls += "background;"; }
        void applicationWillEnterForeground() override { calls += "foreground;"; }
        std::string& calls;
    } delegate(calls);
    Application::getInstance().setDelegate(&delegate);
    TestDriver driver;
    Director::getInstance()->runWithScene(Scene::create());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        calls += "began " + std::to_string(touch->getId()) + ";";
        return true;
    };
    // Present so that a finger wrongly reported as lifted would show up in the log; the expected
    // text has no "ended" entry.
    listener->onTouchEnded = [&](Touch* touch, Event*) { calls += "ended " + std::to_string(touch->getId()) + ";"; };
    listener->onTouchCancelled = [&](Touch* touch, Event*) {
        calls += "cancelled " + std::to_string(touch->getId()) + ";";
    };
    Director::getInstance()->getEventDispatcher()->addListenerWithFixedPriority(listener, 1);

    driver.touchDown(Vec2(100, 100), 0);
    driver.touchDown(Vec2(200, 200), 3);
    driver.enterBackground();
    // The fingers lifted while away are no longer heard.
    driver.touchUp(Vec2(100, 100), 0);
    driver.enterForeground();
    // A new finger after the return is heard again, so the cancelling has not left input blocked.
    driver.touchDown(Vec2(100, 100), 1);
    // Losing focus cancels the finger without a background callback: "cancelled 1;" stands alone
    // at the end of the log.
    Application::getInstance().loseFocus();
    driver.touchUp(Vec2(100, 100), 1);
    // Both fingers are cancelled, 0 before 3, ahead of "background;", so the delegate is called
    // when no touch is in progress any more. The two touchUp() calls leave no trace, as their
    // fingers were already cancelled.
    EXPECT_EQ(calls, "began 0;began 3;cancelled 0;cancelled 3;background;foreground;began 1;cancelled 1;");
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getActiveTouchCount(), 0u);
}

}  // namespace
}  // namespace engine
