// With no host installed the game's bridges still answer: defaults, and share and mail failing at once.
#include "engine/base/Log.h"
#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/QelPuzzleNoHost.h"
#include "src/services/QelPuzzleAdAndroidInterface.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleAndroidSocialInterface.h"
#include "src/services/QelPuzzleDDNAAndroidInterface.h"
#include "tests/host/support/ManualMainThread.h"
#include "tests/host/support/RecordingHostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the game's bridges with the current host set to null and checks what the game gets back.
// Calls pass through the bridges to the fallback host, which answers with empty strings and false,
// while share and mail answer through the callback router to the recorder. The second test drives
// the fallback host directly and counts its log lines. The current host, the router and the log
// are shared by the process, so the tests set or clear the ones they depend on.
TEST(NoHost, BridgesGiveTheDefaultsAndShareAndMailFailAtOnce) {
    engine::Log::setEchoToStderr(false);
    QelPuzzleHost::setCurrent(nullptr);
    ManualMainThread mainThread;
    RecordingHostCallbacks callbacks;
    QelPuzzleHostCallbackRouter::getInstance().connect(&callbacks, mainThread.poster());

    QelPuzzleAndroidInterface& device = *QelPuzzleAndroidInterface::create();
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();
    EXPECT_EQ(device.getAppName(), "");
    EXPECT_EQ(device.getOSVersion(), "");
    EXPECT_EQ(device.getDeviceName(), "");
    EXPECT_FALSE(device.currentInternetConnectionStatus());
    EXPECT_FALSE(social.checkFacebookLoggedIn());
    EXPECT_FALSE(social.checkFacebookDeclined());
    EXPECT_EQ(social.getFBUserID(), "");
    device.dismissLoader();
    social.logIn(0);
    social.inviteFriends();
    QelPuzzleAdAndroidInterface::create()->requestData();
    QelPuzzleAdAndroidInterface::create()->notifyConsent(0);
    QelPuzzleDDNAAndroidInterface::create()->trackEvent("new_player", "", 4);
    social.nativeShare("message", "subject");
    social.nativeEmail("help@example.com", "subject", "body");

    // Both results arrive in call order, share then mail, during the calls themselves. Since
    // drain() is not called, a result sent by way of the main thread queue would be absent here
    // and counted as pending below.
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", false}, {"onMailClosed", false}}));
    EXPECT_EQ(mainThread.pending(), 0u);
    // The recorder and the queue are locals, so the router has to let go of them before the test
    // returns. The checks above are EXPECT and not ASSERT, so a failed one still reaches this
    // line.
    QelPuzzleHostCallbackRouter::getInstance().disconnect();
}

TEST(NoHost, ReportsTheMissingHostOnce) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    QelPuzzleNoHost host;
    // Nine calls over three different methods must give one log line in total, not one per method
    // or one per round.
    for (int i = 0; i < 3; ++i) {
        host.getAppName();
        host.trackEvent("Hint Used", "", 1);
        host.nativeShareMessage("message", "subject");
    }
    const std::vector<std::string> lines = engine::Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("No host is installed") != std::string::npos; }),
              1);
}

}  // namespace
