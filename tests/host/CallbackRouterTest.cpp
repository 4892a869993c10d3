// Host callbacks reach the receiver only through the main thread, and never one that has gone.
#include "engine/base/Log.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "tests/host/support/ManualMainThread.h"
#include "tests/host/support/RecordingHostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sends host callbacks into the router from the test's thread and from others, and checks what
// reaches a recording receiver, in which order and on which thread. Most callbacks are queued and
// wait until the hand-driven main thread drains; the consent prompt and runNow go through at once
// if already on the main thread. The router is a single shared instance and so is the log, so each
// test clears the log first and disconnects at the end. A receiver has to be connected before it
// can get anything.
bool logMentions(const std::string& needle) {
    const std::vector<std::string> lines = engine::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&needle](const std::string& line) { return line.find(needle) != std::string::npos; });
}

// Counts matching lines, so a test can demand that a warning was written exactly once.
long logCount(const std::string& needle) {
    const std::vector<std::string> lines = engine::Log::lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&needle](const std::string& line) { return line.find(needle) != std::string::npos; });
}

// Runs `call` on a thread of its own, as the Java host does, and waits for it.
template <class Call>
void fromJavaThread(Call call) {
    // Joining means that everything the call queued or logged is in place when this returns. The
    // main thread is blocked meanwhile, so a call that waited for a drain would never finish.
    std::thread(call).join();
}

class CallbackRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    // Runs before the fixture's members are destroyed, so the router lets go of the receiver while
    // it still exists.
    void TearDown() override { router.disconnect(); }

    QelPuzzleHostCallbackRouter& router = QelPuzzleHostCallbackRouter::getInstance();
    ManualMainThread mainThread;
    RecordingHostCallbacks callbacks;
};

TEST_F(CallbackRouterTest, QueuedEffectsRunInArrivalOrderWhenTheMainThreadDrains) {
    router.connect(&callbacks, mainThread.poster());
    router.onShareClosed(false);
    router.onFacebookLoginSuccessfull();
    router.onNetworkChange(true);
    router.onMailClosed(true);
    // Calling from the main thread makes no difference for these callbacks: they still wait for
    // the drain.
    EXPECT_TRUE(callbacks.received.empty());

    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", false},
                                                                 {"onFacebookLoginSuccessfull", std::nullopt},
                                                                 {"onNetworkChange", true},
                                                                 {"onMailClosed", true}}));
}

TEST_F(CallbackRouterTest, EffectStillQueuedAtDisconnectIsDroppedAndLogged) {
    router.connect(&callbacks, mainThread.poster());
    router.onShareClosed(true);
    router.disconnect();

    // A task posted before the disconnect may still run here and must find nobody to call.
    mainThread.drain();
    EXPECT_TRUE(callbacks.received.empty());
    EXPECT_TRUE(logMentions("Host callback onShareClosed dropped"));
}

TEST_F(CallbackRouterTest, CallbackWhileNothingIsConnectedIsDroppedAndLogged) {
    router.onMailClosed(true);
    // The prompt takes the immediate path, the mail callback the queued one; both need the check
    // for a missing receiver.
    router.handlePromptConsent();
    EXPECT_TRUE(logMentions("Host callback onMailClosed dropped"));
    EXPECT_TRUE(logMentions("Host callback handlePromptConsent dropped"));
}

TEST_F(CallbackRouterTest, EffectGoesToTheReceiverConnectedWhenItRuns) {
    RecordingHostCallbacks replaced;
    router.connect(&replaced, mainThread.poster());
    router.onMailClosed(false);
    // Connecting again without a disconnect keeps the queued effect. The receiver is looked up
    // when the effect runs, not when it arrives, so the old one gets nothing.
    router.connect(&callbacks, mainThread.poster());

    mainThread.drain();
    EXPECT_TRUE(replaced.received.empty());
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onMailClosed", false}}));
}

TEST_F(CallbackRouterTest, ConsentPromptRunsAtOnceOnTheMainThreadAndWaitsForItFromAnyOther) {
    router.connect(&callbacks, mainThread.poster());
    router.handlePromptConsent();
    // Delivered without any drain, unlike the queued callbacks.
    ASSERT_EQ(callbacks.received.size(), 1u);

    fromJavaThread([this] { router.handlePromptConsent(); });
    // Still one: the other thread's prompt was queued, and its caller went on without waiting for
    // it to run.
    EXPECT_EQ(callbacks.received.size(), 1u);
    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"handlePromptConsent", std::nullopt},
                                                                 {"handlePromptConsent", std::nullopt}}));
    // Round brackets make two copies of this thread's id: both prompts ran here, though another
    // thread asked for the second.
    EXPECT_EQ(callbacks.threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

TEST_F(CallbackRouterTest, EffectRunNowFromAnotherThreadIsQueuedForTheMainThread) {
    router.connect(&callbacks, mainThread.poster());
    fromJavaThread([this] {
        // "Now" holds only on the main thread; from elsewhere the effect falls back to the queue,
        // so a receiver needs no locking of its own.
        router.runNow("onShareClosed", [](QelPuzzleHostCallbacks& c) { c.onShareClosed(false); });
    });
    EXPECT_TRUE(callbacks.received.empty());
    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", false}}));
    EXPECT_EQ(callbacks.threads, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

// Java threads keep calling while the main thread connects, drains, disconnects and destroys one
// receiver after another: a receiver is only ever called on the main thread, and never once it has
// gone (AddressSanitizer reports any call into a destroyed one).
TEST_F(CallbackRouterTest, ReceiverDisconnectedAndDestroyedIsNeverCalledAgain) {
    std::atomic<bool> stop = false;
    std::thread java([this, &stop] {
        while (!stop) {
            router.onShareClosed(true);
            router.handlePromptConsent();
            router.runNow("onMailClosed", [](QelPuzzleHostCallbacks& c) { c.onMailClosed(true); });
        }
    });
    // Summed over all rounds, because a run in which nothing was ever delivered would pass the
    // other checks without testing them.
    std::size_t delivered = 0;
    for (int round = 0; round < 300; ++round) {
        auto receiver = std::make_unique<RecordingHostCallbacks>();
        router.connect(receiver.get(), mainThread.poster());
        // Until the Java thread has queued something for this receiver.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Yields to let the other thread get its turn; the deadline turns a stalled thread into a
        // failed test instead of an endless loop.
        while (router.queuedCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        // The first drain delivers to the live receiver. The second, after the disconnect, runs
        // whatever was posted in between, which must no longer reach it. The receiver is then
        // destroyed at the end of the round while the other thread keeps calling.
        mainThread.drain();
        router.disconnect();
        mainThread.drain();
        // Readable without a lock, since the receiver is only called on this thread.
        delivered += receiver->received.size();
        for (const std::thread::id thread : receiver->threads) {
            ASSERT_EQ(thread, std::this_thread::get_id());
        }
    }
    stop = true;
    java.join();
    EXPECT_GT(delivered, 0u) << "no callback ever reached a receiver, so nothing was tested";
}

TEST_F(CallbackRouterTest, OnlyTheMainThreadConnectsAndDisconnects) {
    router.connect(&callbacks, mainThread.poster());
    RecordingHostCallbacks intruder;
    fromJavaThread([this, &intruder] { router.connect(&intruder, mainThread.poster()); });
    fromJavaThread([this] { router.disconnect(); });
    EXPECT_TRUE(logMentions("connect refused"));
    EXPECT_TRUE(logMentions("disconnect refused"));

    // The refused calls must change nothing: the first receiver is still connected and the
    // intruder stays empty.
    router.onMailClosed(true);
    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onMailClosed", true}}));
    EXPECT_TRUE(intruder.received.empty());
}

// Hours in the background: nothing drains, yet the queue stays short and the game learns the
// latest network state, after the callbacks that came before it.
TEST_F(CallbackRouterTest, WaitingNetworkReportsCoalesceToTheLatestAndOneDrainTaskWaits) {
    router.connect(&callbacks, mainThread.poster());
    router.onNetworkChange(true);
    router.onShareClosed(true);
    fromJavaThread([this] {
        for (int report = 0; report < 10'000; ++report) {
            router.onNetworkChange(report % 2 == 0);
        }
    });
    // The first network report gave up its place before the share callback, and the 10,000 later
    // ones share a single entry behind it. The last has report = 9,999, an odd number, so false is
    // what arrives.
    EXPECT_EQ(router.queuedCount(), 2u);
    EXPECT_EQ(mainThread.pending(), 1u);

    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", true}, {"onNetworkChange", false}}));
}

TEST_F(CallbackRouterTest, BeyondTheBoundNewCallbacksAreDroppedWithOneLogLineUntilTheQueueDrains) {
    router.connect(&callbacks, mainThread.poster());
    // Twenty more than fit, so twenty callbacks are dropped, yet only the first drop may write a
    // line.
    const std::size_t offered = QelPuzzleHostCallbackRouter::kMaxQueued + 20;
    for (std::size_t i = 0; i < offered; ++i) {
        router.onMailClosed(i % 2 == 0);
    }
    EXPECT_EQ(router.queuedCount(), QelPuzzleHostCallbackRouter::kMaxQueued);
    EXPECT_EQ(logCount("wait for the main thread; dropping onMailClosed"), 1);

    mainThread.drain();
    EXPECT_EQ(callbacks.received.size(), QelPuzzleHostCallbackRouter::kMaxQueued);
    // Shows that a full queue is a passing state: once drained, it takes callbacks again.
    router.onFacebookLoginCancel();
    mainThread.drain();
    EXPECT_EQ(callbacks.received.back(), (ReceivedCallback{"onFacebookLoginCancel", std::nullopt}));
}

}  // namespace
