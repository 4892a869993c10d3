// The monkey command: repeatable from its seed, replayable from its record, off avoided nodes, and
// stopped by the app ending.
#include "engine/driver/Monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/driver/TreeDump.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A 640 × 1024 scene with two nodes that take touches: "button" (the lower half's left part) and
// "quit" (the upper half). Every finger and key that reaches the scene is written down.
class MonkeyTest : public ::testing::Test {
protected:
    // The engine itself is not built here: a test calls build() before it runs a script. The
    // scene's nodes are plain ones, so the probe marks the two touchable ones by name and gives no
    // answer for others. It is a static setting, which is why TearDown clears it.
    void SetUp() override {
        Log::setEchoToStderr(false);
        TreeDump::setInteractiveProbe([](const Node& node) -> std::optional<bool> {
            return node.getName() == "button" || node.getName() == "quit" ? std::optional<bool>(true) : std::nullopt;
        });
        record_ = std::filesystem::temp_directory_path() / ("qel-monkey-test-" + std::to_string(getpid()) + ".qps");
    }
    void TearDown() override {
        driver_.reset();
        Director::getInstance()->reset();
        TreeDump::setInteractiveProbe({});
        std::filesystem::remove(record_);
        Log::setEchoToStderr(true);
    }

    // A fresh engine and scene; `endOnTouch` makes the first finger end the app.
    void build(bool endOnTouch = false) {
        // The frame count goes into every touch note, so it has to start afresh here. Otherwise
        // two runs with the same input would still write different text.
        Director::getInstance()->reset();
        driver_ = std::make_unique<TestDriver>(HeadlessBackend::Options{Size(640, 1024), 1.0 / 60.0});
        Director::getInstance()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        quit_ = addNode(scene, "quit", Rect(0, 512, 640, 512));
        addNode(scene, "button", Rect(0, 0, 200, 300));
        // A test may build several times and compare the runs, so the notes and both counters
        // start from nothing with each scene.
        events_.str("");
        downs_ = 0;
        downsOnQuit_ = 0;
        auto* touches = EventListenerTouchOneByOne::create();
        // Returning true claims the finger, so that its later moves, end or cancel come to the
        // handlers below.
        touches->onTouchBegan = [this, endOnTouch](Touch* touch, Event*) {
            note("down", touch);
            if (endOnTouch) {
                Director::getInstance()->end();
            }
            return true;
        };
        touches->onTouchMoved = [this](Touch* touch, Event*) { note("move", touch); };
        touches->onTouchEnded = [this](Touch* touch, Event*) { note("up", touch); };
        touches->onTouchCancelled = [this](Touch* touch, Event*) { note("cancel", touch); };
        Director::getInstance()->getEventDispatcher()->addListenerWithFixedPriority(touches, -1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) { events_ << "key " << static_cast<int>(key) << ';'; };
        Director::getInstance()->getEventDispatcher()->addListenerWithFixedPriority(keys, -1);
    }

    // The rectangle's origin becomes the node's position and its size the content size. note()
    // puts the same two values together again to test whether a finger went down on "quit".
    static Node* addNode(Scene* scene, const std::string& name, const Rect& rect) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(rect.size);
        node->setPosition(rect.origin);
        scene->addChild(node);
        return node;
    }

    // Writes phase, finger, place and frame, so two equal logs mean the same input at the same
    // moments. Only "down" is counted: one at 85.65,584.76 lies in the upper half and raises both
    // counters, while one at 69.38,139.06 raises downs_ alone.
    void note(const char* phase, const Touch* touch) {
        const Vec2 at = touch->getLocation();
        events_ << phase << ' ' << touch->getId() << ' ' << at.x << ',' << at.y << " frame "
                << Director::getInstance()->getTotalFrames() << ';';
        if (std::string(phase) == "down" && Rect(quit_->getPosition(), quit_->getContentSize()).containsPoint(at)) {
            ++downsOnQuit_;
        }
        if (std::string(phase) == "down") {
            ++downs_;
        }
    }

    // Needs a driver from build(). The output and error text are cleared for each script, but the
    // touch notes and counters are kept, so they add up over several calls until the next build().
    int run(const std::string& script) {
        std::istringstream lines(script);
        out_.str("");
        err_.str("");
        return ScriptRunner(*driver_, out_, err_).run(lines, "test");
    }

    std::unique_ptr<TestDriver> driver_;
    // Not owned here; build() points it at the node of each new scene.
    Node* quit_ = nullptr;
    std::ostringstream events_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::filesystem::path record_;
    int downs_ = 0;
    int downsOnQuit_ = 0;
};

TEST_F(MonkeyTest, TheSameSeedGivesTheSameInputAndItsRecordReplaysIt) {
    build();
    ASSERT_EQ(run("monkey 400 9 record=" + record_.string() + "\n"), ScriptRunner::kExitOk) << err_.str();
    const std::string first = events_.str();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It stops before the frame total, which is left open.
    EXPECT_EQ(out_.str().rfind("monkey {\"events\":400,\"seed\":9,\"frames\":", 0), 0u) << out_.str();
    // Finger ids count from 0, so id 1 going down shows that a second finger was in use.
    EXPECT_NE(first.find("down 1 "), std::string::npos) << "several fingers at once";
    EXPECT_NE(first.find("cancel"), std::string::npos);
    EXPECT_NE(first.find("key 6"), std::string::npos) << "the back key";

    // This run writes no record, so the file from the first run is still there for the replay
    // below.
    build();
    ASSERT_EQ(run("monkey 400 9\n"), ScriptRunner::kExitOk) << err_.str();
    EXPECT_EQ(events_.str(), first);

    build();
    // The file is run directly rather than through run(). The scene is new but the driver
    // interface is the same, so plain script lines must produce the very notes the monkey's own
    // run did.
    ScriptRunner runner(*driver_, out_, err_);
    ASSERT_EQ(runner.runFile(record_.string()), ScriptRunner::kExitOk) << err_.str();
    EXPECT_EQ(events_.str(), first) << "the record is the same input as plain script lines";

    build();
    ASSERT_EQ(run("monkey 400 10\n"), ScriptRunner::kExitOk) << err_.str();
    EXPECT_NE(events_.str(), first);
}

// A seed's input is pinned: the draws are the same on every CPU and standard library, and each
// point's x is drawn before its y whichever order a compiler works out a call's arguments in.
TEST_F(MonkeyTest, ASeedGivesTheSameInputOnEveryPlatform) {
    build();
    ASSERT_EQ(run("monkey 6 9 record=" + record_.string() + "\n"), ScriptRunner::kExitOk) << err_.str();
    std::ifstream recorded(record_);
    std::stringstream lines;
    lines << recorded.rdbuf();
    // One event may take several lines. The six events here are a wait of 149 frames, a finger
    // held for 65 frames, a drag, a two-finger gesture with ids 0 and 1, and two taps. In the
    // gesture each finger is lifted at the last point it moved to.
    EXPECT_EQ(lines.str(),
              "frames 149\n"
              "down 85.65 584.76 0\nframes 65\nup 85.65 584.76 0\nframes 1\n"
              "drag 88.71 714.69 106.74 899.64 11\n"
              "down 114.55 269.40 0\ndown 353.96 994.97 1\nmove 298.03 963.10 0\nframes 1\n"
              "move 629.35 173.71 1\nframes 1\nmove 605.13 665.13 1\nframes 1\nmove 621.34 189.99 0\nframes 1\n"
              "up 621.34 189.99 0\nframes 1\nup 605.13 665.13 1\nframes 1\nframes 1\n"
              "tap 69.38 139.06\n"
              "tap 317.62 489.45\n");
}

TEST_F(MonkeyTest, NoFingerGoesDownOnAnAvoidedNode) {
    build();
    ASSERT_EQ(run("monkey 2000 3 avoid=name=quit\n"), ScriptRunner::kExitOk) << err_.str();
    // Guards against an empty success: a run that hardly touched anything would also leave the
    // count on "quit" at zero.
    EXPECT_GT(downs_, 1000);
    EXPECT_EQ(downsOnQuit_, 0);

    // The same seed and count without the selector shows that the zero above comes from avoiding
    // the node, not from where this seed's points happen to fall.
    build();
    ASSERT_EQ(run("monkey 2000 3\n"), ScriptRunner::kExitOk) << err_.str();
    EXPECT_GT(downsOnQuit_, 0) << "without the selector the monkey does touch it";
}

TEST_F(MonkeyTest, TheAppEndingStopsTheRunAndNamesTheEvent) {
    build(true);
    // The first finger calls end() from inside its own handler. The script then fails, and the
    // count of one shows that no further finger went down out of the 100 events asked for.
    EXPECT_EQ(run("monkey 100 1\n"), ScriptRunner::kExitScriptError);
    EXPECT_NE(err_.str().find("the app ended after event "), std::string::npos) << err_.str();
    EXPECT_EQ(downs_, 1);
}

TEST_F(MonkeyTest, BadArgumentsStopTheScript) {
    build();
    // In order: no arguments, no seed, a negative count, a seed that is not a number, a selector
    // that is refused, and an unknown word. The scene is shared by all six, and downs_ is not
    // cleared between them, so a touch from any line would show in the checks after it.
    for (const char* line : {"monkey\n", "monkey 10\n", "monkey -1 2\n", "monkey 10 x\n", "monkey 10 2 avoid=size=3\n",
                             "monkey 10 2 loud\n"}) {
        EXPECT_EQ(run(line), ScriptRunner::kExitScriptError) << line;
        EXPECT_EQ(downs_, 0) << line;
    }
}

}  // namespace
}  // namespace engine
