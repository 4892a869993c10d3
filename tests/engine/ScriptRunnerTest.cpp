// Scripts: parsing, errors that stop the run, and a short script driving a scene end to end.
#include "engine/driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "TestImages.h"
#include "engine/base/Log.h"
#include "engine/driver/TestDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// A 320 × 512 frame over a 640 × 1024 design (half a pixel per point), with a 100 × 50 button
// labelled "Play" whose lower-left corner is at (200, 300).
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Builds everything in dependency order: a clean director, the driver with its headless frame,
    // the design resolution over that frame, and then the scene with its button and listeners. The
    // director is shared by the whole process, so it is reset first.
    void SetUp() override {
        Log::setEchoToStderr(false);
        Director::getInstance()->reset();
        // The frame time of 1/60 s decides how many frames a wait takes: "wait 0.1" runs six.
        driver_ = std::make_unique<TestDriver>(HeadlessBackend::Options{Size(320, 512), 1.0 / 60.0});
        // Frame and design have the same proportions, so the scale is 0.5 both ways and NoBorder
        // cuts nothing off.
        Director::getInstance()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);

        button_ = Node::create();
        button_->setName("button");
        button_->setTag(5);
        button_->setContentSize(Size(100, 50));
        button_->setPosition(Vec2(200, 300));
        // From here on the scene holds the button; button_ is a borrowed pointer for the lambdas
        // and is not deleted by the fixture.
        scene->addChild(button_);
        Label* caption = Label::createWithSystemFont("Play", "sans", 20);
        // Relative to the button, whose size is 100 × 50, so the caption's centre lies at (250,
        // 325) in the scene. That is the point a tap on either node must hit.
        caption->setPosition(Vec2(50, 25));
        button_->addChild(caption);

        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            // The touch is converted to the button's own space, so the rectangle starts at zero
            // wherever the button stands.
            const bool inside = Rect(Vec2::ZERO, button_->getContentSize()).containsPoint(button_->convertToNodeSpace(touch->getLocation()));
            if (inside) {
                events_ << "began " << touch->getLocation().x << ',' << touch->getLocation().y << " frame "
                        << Director::getInstance()->getTotalFrames() << ';';
            }
            // Returning false declines the touch, and its moves and end are then not delivered
            // here. A tap beside the button therefore leaves no trace in events_.
            return inside;
        };
        touches->onTouchMoved = [this](Touch*, Event*) { events_ << "moved;"; };
        touches->onTouchEnded = [this](Touch* touch, Event*) {
            events_ << "ended " << touch->getLocation().x << ',' << touch->getLocation().y << " frame "
                    << Director::getInstance()->getTotalFrames() << ';';
        };
        Director::getInstance()->getEventDispatcher()->addListener(touches, button_);
        auto* keys = EventListenerKeyboard::create();
        // Logs the release only, so a "key" command shows up once even though it has a press as
        // well.
        keys->onKeyReleased = [this](KeyCode key, Event*) { events_ << "key " << static_cast<int>(key) << ';'; };
        Director::getInstance()->getEventDispatcher()->addListener(keys, button_);
        auto* wheel = EventListenerMouse::create();
        wheel->onMouseScroll = [this](EventMouse* event) {
            events_ << "wheel " << event->getLocation().x << ',' << event->getLocation().y << ' ' << event->getScrollY()
                    << ';';
        };
        Director::getInstance()->getEventDispatcher()->addListener(wheel, button_);
    }
    void TearDown() override {
        driver_.reset();
        Director::getInstance()->reset();
        Log::setEchoToStderr(true);
    }

    // Runs a script through a fresh ScriptRunner and returns its status. The driver, the
    // director's frame count and the output streams belong to the fixture, so they carry over from
    // one call to the next within a test.
    int run(const std::string& script) {
        ScriptRunner runner(*driver_, out_, err_);
        // Adds a command made of two words. The lambda may hold the runner by reference because it
        // is used only while run is on the stack, and returning no value reports success.
        runner.registerCommand("dump frames", [&runner](const std::vector<std::string>&) -> std::optional<std::string> {
            runner.out() << "frames " << Director::getInstance()->getTotalFrames() << '\n';
            return std::nullopt;
        });
        std::istringstream input(script);
        // The name given here is the one that opens error messages, as in "test.script:3:".
        return runner.run(input, "test.script");
    }

    std::unique_ptr<TestDriver> driver_;
    Node* button_ = nullptr;
    std::ostringstream events_, out_, err_;
};

TEST_F(ScriptRunnerTest, BadLinesStopTheRunWithStatusTwoNamingTheLine) {
    // Covers commands that don't exist, numbers that are malformed or out of range, wrong argument
    // counts, and selectors that are invalid or match nothing. "nan" is refused although common
    // number parsers accept it, and "dump" alone is unknown because the registered commands
    // include its second word.
    const struct {
        const char* line;
        // The middle part of the message. For "wait soon" the full line is: test.script:3: bad
        // number "soon": wait soon.
        const char* problem;
    } cases[] = {
        {"jump 3", "unknown command"},
        {"wait soon", "bad number \"soon\""},
        {"wait -1", "bad number \"-1\""},
        {"frames 2.5", "bad number \"2.5\""},
        {"tap 10 nan", "bad number \"nan\""},
        {"down 1 2 x", "bad number \"x\""},
        {"tap 10", "expects X Y"},
        {"wheel 10 20", "expects X Y DY"},
        {"drag 1 2 3 4 0", "STEPS must be at least 1"},
        {"key home", "unknown key \"home\""},
        {"tap-node colour=red", "bad selector \"colour=red\""},
        {"tap-node name=nothing", "no visible node matches \"name=nothing\""},
        {"dump", "unknown command"},
        {"quit now", "expects no arguments"},
    };
    for (const auto& c : cases) {
        // All cases write to the same streams, so what the previous one left has to go first.
        err_.str("");
        out_.str("");
        // The bad line is the third: the comment above it counts as a line too. The "dump frames"
        // after it would write to out_, so an empty out_ proves that the run stopped.
        EXPECT_EQ(run(std::string("# a comment\nframes 1\n") + c.line + "\ndump frames\n"), 2) << c.line;
        EXPECT_EQ(err_.str(), std::string("test.script:3: ") + c.problem + ": " + c.line + "\n");
        EXPECT_EQ(out_.str(), "") << "nothing after the bad line runs";
    }
}

TEST_F(ScriptRunnerTest, WordsCommentsAndQuotes) {
    // Spaces and tabs both separate words, in any number, and a # that begins a word starts a
    // comment.
    EXPECT_EQ(ScriptRunner::splitWords("  tap   1\t2  # tap it"), (std::vector<std::string>{"tap", "1", "2"}));
    EXPECT_EQ(ScriptRunner::splitWords("tap-node \"text=Play now\""), (std::vector<std::string>{"tap-node", "text=Play now"}));
    // A quote may open in the middle of a word. Inside it a backslash keeps the next quote
    // literal, and # is plain text.
    EXPECT_EQ(ScriptRunner::splitWords("tap-node text=\"a \\\"b\\\" #c\""), (std::vector<std::string>{"tap-node", "text=a \"b\" #c"}));
    // Within a word # is an ordinary character, so names may contain it.
    EXPECT_EQ(ScriptRunner::splitWords("tap-node name=a#b"), (std::vector<std::string>{"tap-node", "name=a#b"}));
    EXPECT_TRUE(ScriptRunner::splitWords("   # only a comment").empty());
}

TEST_F(ScriptRunnerTest, AShortScriptDrivesTheScene) {
    const int status = run(
        "# press the button by its caption, then by its name\n"
        "wait 0.1\n"
        "dump frames\n"
        "tap-node text=Play\n"
        "tap-node name=button\n"
        "tap 10 10\n"
        "drag 210 310 600 900 3\n"
        "key escape\n"
        "wheel 250 326 -1.5\n"
        "\n"
        "dump tree\n"
        "quit\n"
        "frames 100\n");
    EXPECT_EQ(status, 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    // A tap begins and ends one frame apart, and the next command starts a frame later. The tap at
    // (10, 10) misses the button and logs nothing but still uses frames 10 and 11, so the drag
    // begins at 12. Its end at (600, 900) lies outside the button and is still delivered, because
    // the button claimed the touch when it began.
    EXPECT_EQ(events_.str(),
              "began 250,325 frame 6;ended 250,325 frame 7;"  // the caption is centred on the button
              "began 250,325 frame 8;ended 250,325 frame 9;"
              "began 210,310 frame 12;moved;moved;moved;ended 600,900 frame 15;"
              "key 6;"
              "wheel 250,326 -1.5;");  // through half-pixel frame points and back
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 17u) << "quit stops before frames 100";

    // Each dump command writes a single line, so the first comes from "dump frames" and the second
    // from "dump tree".
    std::istringstream lines(out_.str());
    std::string first, dump;
    std::getline(lines, first);
    std::getline(lines, dump);
    EXPECT_EQ(first, "frames 6");
    // Searching backwards from position 0 tests for a prefix. The prefix has ten characters, and
    // the JSON starts right after it.
    ASSERT_EQ(dump.rfind("dump tree ", 0), 0u);
    rapidjson::Document tree;
    tree.Parse(dump.substr(10).c_str());
    ASSERT_FALSE(tree.HasParseError());
    // Scene, button and caption, with a parent listed before its child.
    ASSERT_EQ(tree.Size(), 3u);
    EXPECT_STREQ(tree[1]["name"].GetString(), "button");
    EXPECT_EQ(tree[1]["tag"].GetInt(), 5);
    EXPECT_TRUE(tree[1]["visible"].GetBool());
    // The rectangle is in design points: the left edge is 200, not the 100 it has in the half-size
    // frame. The fourth number is the height.
    EXPECT_EQ(tree[1]["rect"][0].GetDouble(), 200.0);
    EXPECT_EQ(tree[1]["rect"][3].GetDouble(), 50.0);
    EXPECT_STREQ(tree[2]["class"].GetString(), "Label");
    EXPECT_STREQ(tree[2]["text"].GetString(), "Play");
}

TEST_F(ScriptRunnerTest, DumpTexturesReportsTheTexturesHeldAndTheLargestByName) {
    fixtures::TestImages images("script-textures");
    images.write("UI/Bar.png", 30, 4);
    images.write("UI/Dot.png", 2, 2);
    FileUtils::getInstance().setAssetRoot(images.root());
    // The bar is used by two sprites but its texture is held once, so the count is 2. The dot is
    // loaded first, so the bar can only lead the list because of its size.
    for (const char* name : {"UI/Dot.png", "UI/Bar.png", "UI/Bar.png"}) {
        Director::getInstance()->getRunningScene()->addChild(Sprite::create(name));
    }
    ASSERT_EQ(run("frames 1\ndump textures\n"), 0) << err_.str();
    std::string line;
    std::istringstream lines(out_.str());
    std::getline(lines, line);
    ASSERT_EQ(line.rfind("dump textures ", 0), 0u) << line;
    rapidjson::Document report;
    report.Parse(line.substr(14).c_str());
    ASSERT_FALSE(report.HasParseError()) << line;
    EXPECT_EQ(report["count"].GetUint64(), 2u);
    // Four bytes per pixel: 480 for the bar and 16 for the dot, 496 together.
    EXPECT_EQ(report["bytes"].GetUint64(), 30u * 4 * 4 + 2u * 2 * 4);
    // Nothing has been released yet, so the peak equals the current total.
    EXPECT_EQ(report["peakBytes"].GetUint64(), report["bytes"].GetUint64());
    ASSERT_EQ(report["largest"].Size(), 2u);
    EXPECT_STREQ(report["largest"][0]["name"].GetString(), "UI/Bar.png");
    EXPECT_EQ(report["largest"][0]["width"].GetInt(), 30);
    EXPECT_EQ(report["largest"][0]["height"].GetInt(), 4);
    EXPECT_EQ(report["largest"][0]["bytes"].GetUint64(), 480u);
    // The asset root is shared state that TearDown leaves alone, so it is put back here.
    FileUtils::getInstance().reset();
}

TEST_F(ScriptRunnerTest, MissingScriptFileIsAScriptError) {
    ScriptRunner runner(*driver_, out_, err_);
    // A script that can't be opened gives the same status as a bad line, and the message names the
    // path.
    EXPECT_EQ(runner.runFile("/nonexistent/dir/script.txt"), 2);
    EXPECT_NE(err_.str().find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace engine
