// The web view node: script-scheme routing, load callbacks, tap to open, drawing, and its script command.
#include "engine/platform/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/driver/PlatformScriptCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A 400 × 300 view centred at (320, 512) of a 640 × 1024 world shown 1:1, over a node that claims
// every touch it is offered.
class WebViewTest : public ::testing::Test {
protected:
    // Services and the director are shared by the whole process, so both are reset first;
    // otherwise a scene or a service left by an earlier test would leak into this one.
    void SetUp() override {
        Log::setEchoToStderr(false);
        Services::reset();
        Director::getInstance()->reset();
        driver_ = std::make_unique<TestDriver>(HeadlessBackend::Options{Size(640, 1024), 1.0 / 60.0});
        Director::getInstance()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);

        // Added before the view, so the view lies in front of it and gets the first chance at a
        // touch.
        Node* behind = Node::create();
        scene_->addChild(behind);
        auto* listener = EventListenerTouchOneByOne::create();
        // Counts the touches that get past the view; a tap the view takes leaves the count as it
        // was.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBehind_;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addListener(listener, behind);

        // The scene holds the view once it is added; view_ is only a plain pointer for the tests
        // to reach it.
        view_ = WebView::create();
        view_->setContentSize(Size(400, 300));
        view_->setPosition(Vec2(320, 512));
        view_->setOnJSCallback([this](WebView* sender, const std::string& url) {
            EXPECT_EQ(sender, view_);
            callbacks_.push_back(url);
        });
        scene_->addChild(view_);
    }
    // GoogleTest destroys the fixture's members after TearDown returns, so driver_ still exists
    // while the director and the services are reset.
    void TearDown() override {
        Director::getInstance()->reset();
        Services::reset();
        Log::setEchoToStderr(true);
    }

    // Relies on the installed opener being the recording one. With another opener the reference
    // cast throws std::bad_cast, so the test fails at once.
    const RecordingUrlOpener& opener() const { return dynamic_cast<RecordingUrlOpener&>(Services::urlOpener()); }

    std::unique_ptr<TestDriver> driver_;
    Scene* scene_ = nullptr;
    WebView* view_ = nullptr;
    std::vector<std::string> callbacks_;
    int touchesBehind_ = 0;
};

TEST_F(WebViewTest, LinksOfTheScriptSchemeGoToTheCallbackAndOthersLoadInTheView) {
    struct Case {
        const char* scheme;
        const char* link;
        bool toCallback;
    };
    // The scheme has to match as a whole and without regard to case: "qelapps12" and "qelapps"
    // both miss "qelapps1", and "https" misses "http". The scheme appearing later in an address
    // does not count, and an empty scheme sends nothing to the callback.
    const Case cases[] = {
        {"qelapps1", "qelapps1:back", true},
        {"qelapps1", "qelapps1:https://example.com/app", true},
        {"qelapps1", "QelApps1:back", true},
        {"qelapps1", "qelapps12:back", false},
        {"qelapps1", "qelapps:back", false},
        {"qelapps1", "https://example.com/qelapps1:back", false},
        {"http", "http://example.com/terms", true},
        {"http", "https://example.com/terms", false},
        {"", "http://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " / " + c.link);
        callbacks_.clear();
        // Each row starts from the same page, so the address tells the two outcomes apart: it
        // stays at the start page when the callback took the link, and becomes the link when the
        // view loaded it.
        view_->loadURL("https://example.com/start");
        view_->setJavascriptInterfaceScheme(c.scheme);
        EXPECT_EQ(view_->handleLink(c.link), c.toCallback);
        if (c.toCallback) {
            EXPECT_EQ(callbacks_, std::vector<std::string>{c.link});
            EXPECT_EQ(view_->getURL(), "https://example.com/start");
        } else {
            EXPECT_TRUE(callbacks_.empty());
            EXPECT_EQ(view_->getURL(), c.link);
        }
    }
}

TEST_F(WebViewTest, PageFinishesLoadingOnceOnTheNextFrame) {
    std::vector<std::string> finished;
    // The lambda holds a reference to the local vector, so frames may only be advanced while this
    // test body is running.
    view_->setOnDidFinishLoading([&](WebView*, const std::string& url) { finished.push_back(url); });
    view_->loadURL("https://example.com/license");
    EXPECT_TRUE(finished.empty());
    driver_->advanceFrames(1);
    EXPECT_EQ(finished, std::vector<std::string>{"https://example.com/license"});
    // One frame cannot show that the report is not repeated; three more without a second entry do.
    driver_->advanceFrames(3);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(WebViewTest, TapInsideOpensThePageInTheBrowserAndHidesTheTapFromNodesBehind) {
    view_->loadURL("https://example.com/license");
    // The view covers x from 320 - 200 = 120 to 520 and y from 512 - 150 = 362 to 662, so this
    // point is 10 in from the left edge and 18 up from the bottom.
    driver_->tap(Vec2(130, 380));  // just inside the lower-left corner
    EXPECT_EQ(opener().openedURLs(), std::vector<std::string>{"https://example.com/license"});
    EXPECT_EQ(touchesBehind_, 0);

    // Now x is 10 left of the edge at 120 while y is still in range. The opener's count stays at 1
    // from the first tap, and the node behind gets its first touch.
    driver_->tap(Vec2(110, 380));  // just outside
    EXPECT_EQ(opener().openedURLs().size(), 1u);
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(WebViewTest, DrawsAClippedPanelWithTheAddressUnlessTransparent) {
    view_->loadURL("https://example.com/ad_consent");
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        view_->setBackgroundTransparent(transparent);
        driver_->advanceFrames(1);
        // Fetched again after each frame, because the commands of the opaque pass say nothing
        // about the transparent one.
        const auto& commands = Director::getInstance()->getCommandList().commands();
        ASSERT_FALSE(commands.empty());
        // The push must be the first command and the pop the last, so that everything drawn in
        // between is cut to the view's rectangle.
        const auto* clip = std::get_if<ScissorPushCommand>(&commands.front());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->rect, Rect(120, 362, 400, 300));
        EXPECT_TRUE(std::holds_alternative<ScissorPopCommand>(commands.back()));
        int panels = 0;
        std::string text;
        for (const DrawCommand& command : commands) {
            panels += std::holds_alternative<SolidQuadCommand>(command) ? 1 : 0;
            if (const auto* t = std::get_if<TextCommand>(&command)) {
                for (const TextLine& line : t->layout->lines) {
                    // Lines are joined without a separator, so an address wrapped over several
                    // lines can still be compared as one string.
                    text += line.text;
                }
            }
        }
        EXPECT_EQ(panels, transparent ? 0 : 1);
        EXPECT_EQ(text, "https://example.com/ad_consent");
    }
}

TEST_F(WebViewTest, ScriptCallbackCommandReachesTheCurrentView) {
    view_->setJavascriptInterfaceScheme("qelapps1");
    struct Case {
        const char* script;
        int status;
        std::vector<std::string> callbacks;
    };
    // The second link is well formed but not of the view's script scheme, and the third command
    // has no link. Both end as script errors and leave the callback uncalled.
    const Case cases[] = {
        {"webview-callback qelapps1:back\n", ScriptRunner::kExitOk, {"qelapps1:back"}},
        {"webview-callback https://example.com\n", ScriptRunner::kExitScriptError, {}},
        {"webview-callback\n", ScriptRunner::kExitScriptError, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        callbacks_.clear();
        std::ostringstream out;
        std::ostringstream err;
        // Declared after the two streams it writes to, so it is destroyed before them. A new
        // runner and new streams for each row keep one row's error text out of the next.
        ScriptRunner runner(*driver_, out, err);
        registerPlatformScriptCommands(runner);
        std::istringstream script(c.script);
        EXPECT_EQ(runner.run(script), c.status) << err.str();
        EXPECT_EQ(callbacks_, c.callbacks);
    }

    // With the view out of the scene, the link that worked above must fail, and the error text
    // must say why. view_ is not used again after this.
    view_->removeFromParent();
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(*driver_, out, err);
    registerPlatformScriptCommands(runner);
    std::istringstream script("webview-callback qelapps1:back\n");
    EXPECT_EQ(runner.run(script), ScriptRunner::kExitScriptError);
    EXPECT_NE(err.str().find("no web view"), std::string::npos);
}

}  // namespace
}  // namespace engine
