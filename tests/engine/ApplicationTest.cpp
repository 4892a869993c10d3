// The application facade: language codes and forwarding to the delegate.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Runs the application facade with a delegate that writes down each call it gets, then compares
// that record and the facade's getters with the expected results. The facade is one instance
// shared by the whole process, so the fixture resets it before and after each test. The log is
// global too and is cleared first, which lets a test count the lines it caused. The test without a
// delegate depends on the reset to find none left from an earlier one.
class RecordingDelegate : public ApplicationDelegate {
public:
    ContextAttributes initGLContextAttrs() override {
        calls.push_back("attributes");
        ContextAttributes attributes;
        attributes.depth = 16;
        return attributes;
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        Application::getInstance().reset();
    }
    void TearDown() override {
        Application::getInstance().reset();
        Log::setEchoToStderr(true);
    }
};

TEST_F(ApplicationTest, LanguageCodesAreReducedToTheLanguage) {
    const struct {
        const char* given;
        const char* code;
        LanguageType type;
    } cases[] = {
        {"en", "en", LanguageType::English},   {"es", "es", LanguageType::Spanish},
        {"de_DE.UTF-8", "de", LanguageType::German}, {"FR", "fr", LanguageType::French},
        {"sv-SE", "sv", LanguageType::Swedish}, {"pt_BR", "pt", LanguageType::Other},
        {"", "en", LanguageType::English},     {"C", "en", LanguageType::English},
        {"POSIX", "en", LanguageType::English},
    };
    Application& app = Application::getInstance();
    for (const auto& c : cases) {
        // Starting from sv makes the fallback visible: an empty code or C has to move the language
        // to en, while input that was merely ignored would leave sv behind.
        app.setCurrentLanguageCode("sv");
        app.setCurrentLanguageCode(c.given);
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code) << c.given;
        EXPECT_EQ(app.getCurrentLanguage(), c.type) << c.given;
    }
}

TEST_F(ApplicationTest, LifecycleReachesTheDelegateInOrder) {
    RecordingDelegate delegate;
    Application& app = Application::getInstance();
    app.setDelegate(&delegate);
    EXPECT_TRUE(app.launch());
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attributes", "launch", "background", "foreground"}));
    EXPECT_EQ(app.getContextAttributes().depth, 16);
    // The delegate fills in just depth, so the 8 here is the default that ContextAttributes
    // carries for stencil.
    EXPECT_EQ(app.getContextAttributes().stencil, 8);
}

TEST_F(ApplicationTest, ScreenDensityMustBePositive) {
    Application& app = Application::getInstance();
    app.setScreenDpi(320.0f);
    app.setScreenDpi(0.0f);
    app.setScreenDpi(-1.0f);
    EXPECT_EQ(app.getScreenDpi(), 320.0f);
    // Zero and -1 are each refused with one log line, and 320 stays in place.
    EXPECT_EQ(Log::lines().size(), 2u);
}

TEST_F(ApplicationTest, WithoutADelegateLaunchFailsAndEventsAreDropped) {
    Application& app = Application::getInstance();
    EXPECT_FALSE(app.launch());
    app.enterBackground();
    app.enterForeground();
    EXPECT_FALSE(Log::lines().empty());
}

}  // namespace
}  // namespace engine
