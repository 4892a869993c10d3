// Host callbacks reach the receiver only through the main thread, and never one that has gone.
#include "engine/base/Log.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "tests/host/support/ManualMainThread.h"
#include "tests/host/support/RecordingHostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool logMentions(const std::string& needle) {
    const std::vector<std::string> lines = engine::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&needle](const std::string& line) { return line.find(needle) != std::string::npos; });
}

class CallbackRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    void TearDown() override { router.disconnect(); }

    QelPuzzleHostCallbackRouter& router = QelPuzzleHostCallbackRouter::getInstance();
    ManualMainThread mainThread;
    RecordingHostCallbacks callbacks;
};

TEST_F(CallbackRouterTest, QueuedEffectsRunInArrivalOrderWhenTheMainThreadDrains) {
    router.connect(&callbacks, mainThread.poster());
    router.onNetworkChange(false);
    router.onFacebookLoginSuccessfull();
    router.onNetworkChange(true);
    EXPECT_TRUE(callbacks.received.empty());

    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onNetworkChange", false},
                                                                 {"onFacebookLoginSuccessfull", std::nullopt},
                                                                 {"onNetworkChange", true}}));
}

TEST_F(CallbackRouterTest, EffectQueuedBeforeDisconnectIsDroppedWhenItRuns) {
    router.connect(&callbacks, mainThread.poster());
    router.onShareClosed(true);
    router.disconnect();

    mainThread.drain();
    EXPECT_TRUE(callbacks.received.empty());
    EXPECT_TRUE(logMentions("Host callback onShareClosed dropped"));
}

TEST_F(CallbackRouterTest, CallbackWhileNothingIsConnectedIsDroppedAndLogged) {
    router.onMailClosed(true);
    router.handlePromptConsent();
    EXPECT_TRUE(logMentions("Host callback onMailClosed dropped"));
    EXPECT_TRUE(logMentions("Host callback handlePromptConsent dropped"));
}

TEST_F(CallbackRouterTest, EffectGoesToTheReceiverConnectedWhenItRuns) {
    RecordingHostCallbacks replaced;
    router.connect(&replaced, mainThread.poster());
    router.onMailClosed(false);
    router.connect(&callbacks, mainThread.poster());

    mainThread.drain();
    EXPECT_TRUE(replaced.received.empty());
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onMailClosed", false}}));
}

}  // namespace
