// The phone's URL opener: checked URLs reach SDL exactly as given; refused ones never do.
#include "engine/backends/sdl2/SdlUrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// These are globals because the opener takes a plain function pointer, which cannot carry state of
// its own.
std::vector<std::string> handedOver;
int answer = 0;

int fakeOpen(const char* url) {
    // The text is copied, as the pointer need not outlive the call.
    handedOver.emplace_back(url);
    return answer;
}

class SdlUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by all tests in the process, so each test starts by resetting both.
        handedOver.clear();
        answer = 0;
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    SdlUrlOpener opener_{&fakeOpen};
};

TEST_F(SdlUrlOpenerTest, AcceptedUrlsReachTheSystemAsGivenAndRefusedOnesNever) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.qelpuzzle.app&hl=de";
    const std::string mail = "mailto:help@example.com?subject=Hi (VER-1.0)";
    EXPECT_TRUE(opener_.openURL(store));
    EXPECT_TRUE(opener_.openURL(mail));
    for (const std::string url : {"--help", "/data/data/com.qelpuzzle.app/files", "https://a.example/\nx", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(opener_.openURL(url));
    }
    // Comparing the whole list checks the order and the exact text, and also that no refused URL
    // got through.
    EXPECT_EQ(handedOver, (std::vector<std::string>{store, mail}));
}

TEST_F(SdlUrlOpenerTest, ASystemThatDoesNotOpenTheUrlIsLoggedAndReportsFailure) {
    // SDL_OpenURL reports failure with -1, which the fake imitates.
    answer = -1;
    EXPECT_FALSE(opener_.openURL("https://example.com/terms"));
    const std::vector<std::string> lines = Log::lines();
    // Fatal, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("did not open https://example.com/terms"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
