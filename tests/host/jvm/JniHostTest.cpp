// The JNI host against a real JVM: host calls reach the Java host with their exact signatures and
// arguments, callbacks from Java threads take effect on the main thread at the next frame, and
// missing or failing host methods give the defaults.
#include "engine/base/Log.h"
#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/jni/QelPuzzleJniHost.h"
#include "src/services/QelPuzzleAdAndroidInterface.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleAndroidSocialInterface.h"
#include "src/services/QelPuzzleDDNAAndroidInterface.h"
#include "tests/host/jvm/TestJvm.h"
#include "tests/host/support/ManualMainThread.h"
#include "tests/host/support/RecordingHostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Calls = std::vector<std::vector<std::string>>;

// Drives the bridges against a Java host in a real JVM, in both directions. Outward, a bridge call
// goes through the current host into Java, where it is recorded and answered with what setAnswer
// prepared. Inward, a Java callback goes through the router, which posts it to the manual main
// thread or, for the consent prompt, runs it at once. The JVM and the current host outlive a
// single test, so the fixture resets the first, and a test that replaces the second must put it
// back.
const std::string kPackage = QEL_TEST_HOST_PACKAGE;

// Connects the router to a recorder and a queue made afresh for the test, while the JVM is shared
// by the whole process. Callbacks that were posted stay in the queue until the test calls drain(),
// which stands for the next frame.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // A fatal failure here skips the test body and the reset below, which would otherwise call
        // into a JVM that did not start. TearDown still runs.
        ASSERT_EQ(jvm.startError(), "");
        jvm.reset();
        QelPuzzleHostCallbackRouter::getInstance().connect(&callbacks, mainThread.poster());
    }

    // Runs before the fixture's members are destroyed, so the router does not keep pointers to a
    // recorder and queue that are gone.
    void TearDown() override { QelPuzzleHostCallbackRouter::getInstance().disconnect(); }

    TestJvm& jvm = TestJvm::get();
    ManualMainThread mainThread;
    RecordingHostCallbacks callbacks;
};

// Gives bool results the same spelling as the prepared answers, so they fit the table's string
// results.
std::string text(bool value) { return value ? "true" : "false"; }

// The library is loaded while TestJvm is constructed, which the fixture has triggered by now. The
// cast gives null if the current host is of another type, such as the one that answers when no
// host is installed.
TEST_F(JniHostTest, LoadingTheLibraryInstallsTheJniHost) {
    EXPECT_NE(dynamic_cast<QelPuzzleJniHost*>(&QelPuzzleHost::getCurrent()), nullptr);
}

TEST_F(JniHostTest, EveryHostMethodIsCalledWithItsSignatureAndArguments) {
    const std::string appName = "Qel Puzzle \xE2\x9C\x93";          // a check mark
    // In UTF-16 this character is the surrogate pair D83E DDE9, and JNI's own modified UTF-8
    // spells it in six bytes where standard UTF-8 has four. It comes through intact only if the
    // text is converted properly on the way.
    const std::string deviceName = "Pixel \xF0\x9F\xA7\xA9 Pro";     // a puzzle piece, outside the BMP
    jvm.setAnswer("getAppName", appName);
    jvm.setAnswer("getOSVersion", "14");
    jvm.setAnswer("getDeviceName", deviceName);
    // The flags are prepared as true because false is the default: a failed lookup or call would
    // also give false and go unnoticed.
    jvm.setAnswer("currentInternetConnectionStatus", "true");
    jvm.setAnswer("checkForLoggedIn", "true");
    jvm.setAnswer("checkForDeclined", "true");
    jvm.setAnswer("getFBUserID", "1029384756");

    QelPuzzleAndroidInterface& device = *QelPuzzleAndroidInterface::create();
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();
    QelPuzzleAdAndroidInterface& ads = *QelPuzzleAdAndroidInterface::create();
    QelPuzzleDDNAAndroidInterface& analytics = *QelPuzzleDDNAAndroidInterface::create();
    const std::string shareMessage = "Play now \xF0\x9F\xA7\xA9\nhttps://play.example/store?id=qel&x=1";
    // Leading and trailing line breaks must reach Java untouched, so any trimming on the way shows
    // up as a difference in the recorded arguments.
    const std::string mailBody = "\n\n\n\nINDEX: 3-17\n";

    // One bridge call with its two expected effects: the value given back to the game, and the
    // call Java recorded as the method name followed by its arguments as text. For example,
    // logIn(-7) gives back nothing and is recorded as loginFacebook, -7. The Java name can differ
    // from the bridge's, as requestUserData does for requestData.
    struct Case {
        const char* operation;
        std::function<std::string()> call;  // the result as text, "" for void calls
        std::string result;
        std::vector<std::string> recorded;
    };
    const std::vector<Case> cases = {
        {"getAppName", [&] { return device.getAppName(); }, appName, {"getAppName"}},
        {"getOSVersion", [&] { return device.getOSVersion(); }, "14", {"getOSVersion"}},
        {"getDeviceName", [&] { return device.getDeviceName(); }, deviceName, {"getDeviceName"}},
        {"currentInternetConnectionStatus", [&] { return text(device.currentInternetConnectionStatus()); }, "true",
         {"currentInternetConnectionStatus"}},
        {"dismissLoader", [&] { device.dismissLoader(); return std::string(); }, "", {"dismissLoader"}},
        {"logIn", [&] { social.logIn(0); return std::string(); }, "", {"loginFacebook", "0"}},
        {"logIn with another mode", [&] { social.logIn(-7); return std::string(); }, "", {"loginFacebook", "-7"}},
        {"checkFacebookLoggedIn", [&] { return text(social.checkFacebookLoggedIn()); }, "true", {"checkForLoggedIn"}},
        {"checkFacebookDeclined", [&] { return text(social.checkFacebookDeclined()); }, "true", {"checkForDeclined"}},
        {"nativeShare", [&] { social.nativeShare(shareMessage, "Try QelPuzzle"); return std::string(); }, "",
         {"nativeShareMessage", shareMessage, "Try QelPuzzle"}},
        {"nativeEmail", [&] { social.nativeEmail("help@example.com", "Help (VER-1.4.9)", mailBody); return std::string(); },
         "", {"nativeShareEMail", "help@example.com", "Help (VER-1.4.9)", mailBody}},
        {"inviteFriends", [&] { social.inviteFriends(); return std::string(); }, "", {"inviteFriends"}},
        {"getFBUserID", [&] { return social.getFBUserID(); }, "1029384756", {"getFBUserID"}},
        {"requestData", [&] { ads.requestData(); return std::string(); }, "", {"requestUserData"}},
        {"notifyConsent accepted", [&] { ads.notifyConsent(1); return std::string(); }, "", {"notifyConsent", "1"}},
        {"notifyConsent declined", [&] { ads.notifyConsent(0); return std::string(); }, "", {"notifyConsent", "0"}},
        {"trackEvent", [&] { analytics.trackEvent("Level 4 Completed", "", 3); return std::string(); }, "",
         {"trackEvent", "Level 4 Completed", "", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.call(), c.result);
        // Compares against a list holding exactly one call, so a second call to Java, or one left
        // over from the case before, fails as well as a wrong argument.
        EXPECT_EQ(jvm.takeCalls(), Calls{c.recorded});
    }
    // Share and mail the host took report back through their callbacks only.
    EXPECT_TRUE(callbacks.received.empty());
    EXPECT_EQ(mainThread.pending(), 0u);
}

TEST_F(JniHostTest, CallbackFromAJavaThreadTakesEffectOnTheMainThreadAtTheNextFrame) {
    // The flag is handed to Java in each case, but callbacks without a value ignore it, and their
    // expected record holds nullopt.
    struct Case {
        const char* callback;
        bool flag;
        ReceivedCallback expected;
    };
    const std::vector<Case> cases = {
        {"onNetworkChange", true, {"onNetworkChange", true}},
        {"onNetworkChange", false, {"onNetworkChange", false}},
        {"onShareClosed", true, {"onShareClosed", true}},
        {"onShareClosed", false, {"onShareClosed", false}},
        {"onMailClosed", true, {"onMailClosed", true}},
        {"onMailClosed", false, {"onMailClosed", false}},
        {"onFacebookLoginSuccessfull", false, {"onFacebookLoginSuccessfull", std::nullopt}},
        {"onFacebookLoginFailed", false, {"onFacebookLoginFailed", std::nullopt}},
        {"onFacebookLoginCancel", false, {"onFacebookLoginCancel", std::nullopt}},
        {"onShareWithRewardCodeClosed", false, {"onShareWithRewardCodeClosed", std::nullopt}},
    };
    const std::thread::id mainThreadId = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The recorder lives as long as the test, so what the previous case left must go before
        // the emptiness check below means anything.
        callbacks.received.clear();
        callbacks.threads.clear();
        // The Java thread has ended when this returns: anything it did at once is visible now.
        ASSERT_EQ(jvm.fireOnJavaThread(c.callback, c.flag), "");
        EXPECT_TRUE(callbacks.received.empty());
        // Fatal on failure, because back() on the next line needs at least one posting thread to
        // be recorded.
        ASSERT_EQ(mainThread.pending(), 1u);
        // The post must come from the Java thread itself. Together with the thread check after
        // drain(), this shows that the work changed threads.
        EXPECT_NE(mainThread.postingThreads().back(), mainThreadId);

        mainThread.drain();
        EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{c.expected}));
        // One entry with the main thread's id: the callback ran once, and on the thread that
        // called drain().
        EXPECT_EQ(callbacks.threads, std::vector<std::thread::id>{mainThreadId});
    }
}

// Unlike the callbacks in the table above, this one skips the queue. It has been recorded by the
// time fire() returns, under the id of the thread that called it, and nothing is left pending.
TEST_F(JniHostTest, HandlePromptConsentRunsAtOnceOnTheCallingThread) {
    ASSERT_EQ(jvm.fire("handlePromptConsent", false), "");
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"handlePromptConsent", std::nullopt}}));
    EXPECT_EQ(callbacks.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(mainThread.pending(), 0u);
}

TEST_F(JniHostTest, AHostMethodThatThrowsGivesTheDefaultAndLaterCallsStillWork) {
    // The answer "throw" makes the Java method throw, and this works for void methods too. JNI
    // forbids most calls while an exception is pending, so the host must clear it before the next
    // call can work.
    jvm.setAnswer("nativeShareMessage", "throw");
    jvm.setAnswer("nativeShareEMail", "throw");
    jvm.setAnswer("getFBUserID", "throw");
    jvm.setAnswer("checkForLoggedIn", "throw");
    jvm.setAnswer("getAppName", "Qel");
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();

    social.nativeShare("message", "subject");
    social.nativeEmail("help@example.com", "subject", "body");
    // A share or mail that throws is reported as closed with false, before the bridge call
    // returns, so the game is not left waiting for a result.
    EXPECT_EQ(callbacks.received,
              (std::vector<ReceivedCallback>{{"onShareClosed", false}, {"onMailClosed", false}}));
    EXPECT_EQ(mainThread.pending(), 0u);
    EXPECT_EQ(social.getFBUserID(), "");
    EXPECT_FALSE(social.checkFacebookLoggedIn());
    EXPECT_EQ(QelPuzzleAndroidInterface::create()->getAppName(), "Qel");
    // Four throwing calls and getAppName: a method that throws is still recorded, which shows that
    // the calls reached Java and did not fail at lookup.
    EXPECT_EQ(jvm.takeCalls().size(), 5u);
}

TEST_F(JniHostTest, MissingHostClassesAndMethodsGiveTheDefaults) {
    engine::Log::clear();
    // The first class exists but lacks the methods looked up on it, while the other two do not
    // exist. This covers both a failed method lookup and a failed class lookup.
    QelPuzzleJniHost decoy(jvm.vm(), {kPackage + "/DecoyActivity", kPackage + "/NoSuchInterface",
                                      kPackage + "/NoSuchNetworkManager"});
    // Kept so that the host installed by the library can be put back at the end of the test.
    QelPuzzleHost& loaded = QelPuzzleHost::getCurrent();
    QelPuzzleHost::setCurrent(&decoy);
    QelPuzzleAndroidInterface& device = *QelPuzzleAndroidInterface::create();
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();

    // The second round repeats the lookups that have already failed: the defaults must be the
    // same, and the log counts below must stay at one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        callbacks.received.clear();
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
        QelPuzzleAdAndroidInterface::create()->notifyConsent(1);
        QelPuzzleDDNAAndroidInterface::create()->trackEvent("Hint Used", "", 1);
        social.nativeShare("message", "subject");
        social.nativeEmail("help@example.com", "subject", "body");
        // Share and mail finish at once, not at the next frame.
        EXPECT_EQ(callbacks.received,
                  (std::vector<ReceivedCallback>{{"onShareClosed", false}, {"onMailClosed", false}}));
        EXPECT_EQ(mainThread.pending(), 0u);
    }
    // The decoy is a local, and later tests expect the library's host, so it must be replaced
    // before the test ends. No check above it is fatal, so this line is reached.
    QelPuzzleHost::setCurrent(&loaded);
    EXPECT_EQ(jvm.takeCalls(), Calls{});

    // Each missing class and method is reported once, however often it is called.
    const std::vector<std::string> lines = engine::Log::lines();
    // Counts lines that contain the text, so a line naming it twice counts once.
    const auto mentions = [&lines](const std::string& needle) {
        return std::count_if(lines.begin(), lines.end(),
                             [&needle](const std::string& line) { return line.find(needle) != std::string::npos; });
    };
    EXPECT_EQ(mentions("NoSuchInterface not found"), 1);
    EXPECT_EQ(mentions("NoSuchNetworkManager not found"), 1);
    // The entries are parts of a method name with its JNI descriptor, cut short where the rest
    // does not matter. The last one, for example, looks for DecoyActivity.dismissLoader()V.
    for (const char* method : {"getAppName()", "getOSVersion()", "getDeviceName()", "loginFacebook(I)V",
                               "checkForLoggedIn()Z", "checkForDeclined()Z", "nativeShareMessage(",
                               "nativeShareEMail(", "dismissLoader()V"}) {
        EXPECT_EQ(mentions(std::string("DecoyActivity.") + method), 1) << method;
    }
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedForItsCallsAndDetachedWhenItEnds) {
    jvm.setAnswer("getDeviceName", "Tablet");
    const int threadsBefore = jvm.liveThreads();
    // Starts as JNI_OK so that the JNI_EDETACHED expected below can only have come from the
    // worker.
    jint statusBefore = JNI_OK;
    std::string deviceName;
    std::thread worker([&] {
        void* env = nullptr;
        // GetEnv reports the thread's state without attaching it, so it has to come before the
        // first bridge call, which does attach.
        statusBefore = jvm.vm()->GetEnv(&env, JNI_VERSION_1_6);
        deviceName = QelPuzzleAndroidInterface::create()->getDeviceName();
        QelPuzzleAndroidInterface::create()->getDeviceName();
    });
    // Joining waits for the thread to end, detaching included, so the thread count can be compared
    // afterwards and the worker's variables read without a race.
    worker.join();
    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    EXPECT_EQ(deviceName, "Tablet");
    EXPECT_EQ(jvm.takeCalls().size(), 2u);
    EXPECT_EQ(jvm.liveThreads(), threadsBefore);
}

}  // namespace
