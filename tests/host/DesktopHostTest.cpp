// The desktop stand-in for the Java host: recorded calls, analytics file, host answers, mailto
// links, and callbacks delivered from another thread.
#include "engine/base/Log.h"
#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/services/QelPuzzleAdAndroidInterface.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleAndroidSocialInterface.h"
#include "src/services/QelPuzzleDDNAAndroidInterface.h"
#include "tests/host/support/ManualMainThread.h"
#include "tests/host/support/RecordingHostCallbacks.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Call = QelPuzzleDesktopHost::Call;

// Checks the desktop host from both ends: calls that go out through the bridge classes are
// recorded, written to a file or offered as links, and callbacks come back in through the router.
// The router posts most callbacks to `mainThread`, where they wait until a test calls `drain`, and
// then they land in `callbacks`. That is why tests look at `callbacks.received` once before and
// once after draining. The router and the current host are shared by the whole process, so `SetUp`
// connects the one and `TearDown` resets both. Tests that use a bridge must first make their host
// the current one.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time out of each
        // other's directory.
        dataDirectory = fs::path(QEL_BINARY_DIR) / "tests-tmp" /
                        (std::string("desktop-host-") + test->name() + "-" + std::to_string(getpid()));
        // Events are appended to the analytics file, so leftovers in a directory of the same name
        // would add lines to the count.
        fs::remove_all(dataDirectory);
        router.connect(&callbacks, mainThread.poster());
    }

    // Router and current host outlive the fixture. The router must let go of `callbacks` and
    // `mainThread` before these members are destroyed, and the host pointer must be cleared
    // because the hosts are locals of the test bodies.
    void TearDown() override {
        router.disconnect();
        QelPuzzleHost::setCurrent(nullptr);
        fs::remove_all(dataDirectory);
    }

    // The opener notes each link, also one it refuses, and reads `openerAccepts` at the time of
    // the call, so a test may change the flag after making the host. It captures the fixture,
    // which therefore has to outlive the host.
    QelPuzzleDesktopHost makeHost() {
        return QelPuzzleDesktopHost(dataDirectory, [this](const std::string& url) {
            openedUrls.push_back(url);
            return openerAccepts;
        });
    }

    QelPuzzleHostCallbackRouter& router = QelPuzzleHostCallbackRouter::getInstance();
    ManualMainThread mainThread;
    RecordingHostCallbacks callbacks;
    fs::path dataDirectory;
    std::vector<std::string> openedUrls;
    bool openerAccepts = true;
};

// Gives an empty list when the file cannot be opened, since the first `getline` then fails. The
// line feeds themselves are not part of the returned strings.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(DesktopHostTest, RecordsEveryCallInOrderAsAJsonArray) {
    QelPuzzleDesktopHost host = makeHost();
    QelPuzzleHost::setCurrent(&host);
    QelPuzzleAndroidInterface& device = *QelPuzzleAndroidInterface::create();
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();
    device.dismissLoader();
    device.getAppName();
    device.getOSVersion();
    device.getDeviceName();
    device.currentInternetConnectionStatus();
    social.logIn(0);
    social.checkFacebookLoggedIn();
    social.checkFacebookDeclined();
    social.getFBUserID();
    social.inviteFriends();
    // The quotes and the line feed are there for the JSON check further down: unescaped, they
    // would break the array.
    social.nativeShare("Say \"hi\"\n", "Subject");
    social.nativeEmail("help@example.com", "Help", "INDEX: 3-17\n");
    QelPuzzleAdAndroidInterface::create()->requestData();
    QelPuzzleAdAndroidInterface::create()->notifyConsent(1);
    QelPuzzleDDNAAndroidInterface::create()->trackEvent("Puzzle Completed", "", 1);

    // The names are those of the host's methods, not of the bridges': `logIn(0)` is expected as
    // `loginFacebook` with 0, and `nativeEmail` as `nativeShareEMail`.
    const std::deque<Call> expected = {
        {"dismissLoader", {}},
        {"getAppName", {}},
        {"getOSVersion", {}},
        {"getDeviceName", {}},
        {"currentInternetConnectionStatus", {}},
        {"loginFacebook", {0}},
        {"checkForLoggedIn", {}},
        {"checkForDeclined", {}},
        {"getFBUserID", {}},
        {"inviteFriends", {}},
        {"nativeShareMessage", {std::string("Say \"hi\"\n"), std::string("Subject")}},
        {"nativeShareEMail", {std::string("help@example.com"), std::string("Help"), std::string("INDEX: 3-17\n")}},
        {"requestUserData", {}},
        {"notifyConsent", {1}},
        {"trackEvent", {std::string("Puzzle Completed"), std::string(), 1}},
    };
    EXPECT_EQ(host.getRecordedCalls(), expected);

    rapidjson::Document json;
    json.Parse(host.getRecordedCallsJson().c_str());
    ASSERT_FALSE(json.HasParseError());
    ASSERT_TRUE(json.IsArray());
    // Must stop the test on a mismatch, because the loop uses one index for both the parsed array
    // and `expected`.
    ASSERT_EQ(json.Size(), expected.size());
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        SCOPED_TRACE(expected[i].method);
        const rapidjson::Value& entry = json[i];
        ASSERT_TRUE(entry.IsObject() && entry.HasMember("method") && entry.HasMember("args"));
        EXPECT_EQ(std::string(entry["method"].GetString()), expected[i].method);
        const rapidjson::Value& args = entry["args"];
        ASSERT_TRUE(args.IsArray());
        ASSERT_EQ(args.Size(), expected[i].args.size());
        for (rapidjson::SizeType k = 0; k < args.Size(); ++k) {
            // An argument is either a number or a string. `get_if` gives null for a string, which
            // leads to the other branch, so the JSON type is checked along with the value.
            if (const int* number = std::get_if<int>(&expected[i].args[k])) {
                ASSERT_TRUE(args[k].IsInt());
                EXPECT_EQ(args[k].GetInt(), *number);
            } else {
                ASSERT_TRUE(args[k].IsString());
                // Built with the explicit length, so the comparison covers the whole string and
                // would not end early at a null character.
                EXPECT_EQ(std::string(args[k].GetString(), args[k].GetStringLength()),
                          std::get<std::string>(expected[i].args[k]));
            }
        }
    }

    host.clearRecordedCalls();
    EXPECT_EQ(host.getRecordedCallsJson(), "[]");
}

TEST_F(DesktopHostTest, TheCallLogKeepsOnlyTheLatestCalls) {
    QelPuzzleDesktopHost host = makeHost();
    QelPuzzleHost::setCurrent(&host);
    QelPuzzleAndroidInterface& device = *QelPuzzleAndroidInterface::create();
    device.dismissLoader();
    // With the calls before and after the loop this makes the limit plus 2, so two calls have to
    // go: `dismissLoader` and the first `getAppName`. That leaves the limit minus 1 `getAppName`
    // calls and, at the end, `getOSVersion`.
    for (std::size_t i = 0; i < QelPuzzleDesktopHost::kRecordedCallLimit; ++i) {
        device.getAppName();
    }
    device.getOSVersion();
    ASSERT_EQ(host.getRecordedCalls().size(), QelPuzzleDesktopHost::kRecordedCallLimit);
    // The oldest call went first; the newest is last.
    EXPECT_EQ(host.getRecordedCalls().front().method, "getAppName");
    EXPECT_EQ(host.getRecordedCalls().back().method, "getOSVersion");
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedAsJsonLines) {
    {
        // The inner scope ends this host before the next one is made on the same directory, so the
        // final count of three lines shows that a new host adds to the file and does not start it
        // afresh.
        QelPuzzleDesktopHost host = makeHost();
        host.trackEvent("Puzzle Completed", "", 1);
        // If the line feed were written as it is, this event would take up two lines and the file
        // would have four instead of three.
        host.trackEvent("Quote \" and\nline feed", "v", 4);
    }
    QelPuzzleDesktopHost later = makeHost();
    later.trackEvent("Level 4 Completed", "", 3);

    EXPECT_EQ(later.getAnalyticsFile(), dataDirectory / "analytics.jsonl");
    const std::vector<std::string> lines = readLines(later.getAnalyticsFile());
    struct Event {
        std::string name;
        std::string value;
        int kind;
    };
    const std::vector<Event> expected = {
        {"Puzzle Completed", "", 1}, {"Quote \" and\nline feed", "v", 4}, {"Level 4 Completed", "", 3}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        rapidjson::Document event;
        event.Parse(lines[i].c_str());
        ASSERT_FALSE(event.HasParseError());
        ASSERT_TRUE(event.IsObject() && event.HasMember("name") && event.HasMember("value") && event.HasMember("kind"));
        EXPECT_EQ(std::string(event["name"].GetString()), expected[i].name);
        EXPECT_EQ(std::string(event["value"].GetString()), expected[i].value);
        EXPECT_EQ(event["kind"].GetInt(), expected[i].kind);
    }
}

TEST_F(DesktopHostTest, HostAnswersReplaceTheDefaults) {
    QelPuzzleDesktopHost host = makeHost();
    struct Case {
        const char* method;
        const char* value;
        std::function<std::string()> query;
    };
    // Brings the yes/no queries to the same text form as the answers, so one table can hold both
    // kinds.
    const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    // The connection status appears twice, with false and then true. As all cases share one host,
    // the second row shows that a later answer replaces an earlier one, whatever the default is.
    const std::vector<Case> cases = {
        {"getAppName", "Qel", [&] { return host.getAppName(); }},
        {"getOSVersion", "Android 14", [&] { return host.getOSVersion(); }},
        {"getDeviceName", "Pixel", [&] { return host.getDeviceName(); }},
        {"getFBUserID", "1234", [&] { return host.getFBUserID(); }},
        {"currentInternetConnectionStatus", "false", [&] { return text(host.currentInternetConnectionStatus()); }},
        {"currentInternetConnectionStatus", "true", [&] { return text(host.currentInternetConnectionStatus()); }},
        {"checkForLoggedIn", "true", [&] { return text(host.checkForLoggedIn()); }},
        {"checkForDeclined", "true", [&] { return text(host.checkForDeclined()); }},
    };
    // The defaults have to be read before the loop, which overwrites these answers for the rest of
    // the host's life.
    EXPECT_EQ(host.getAppName(), "QelPuzzle");
    EXPECT_EQ(host.getFBUserID(), "");
    EXPECT_FALSE(host.checkForLoggedIn());
    EXPECT_FALSE(host.checkForDeclined());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.value);
        ASSERT_TRUE(host.setAnswer(c.method, c.value));
        EXPECT_EQ(c.query(), c.value);
    }
}

TEST_F(DesktopHostTest, AnswersThatDoNotFitAreRefusedAndTheOldAnswerStays) {
    QelPuzzleDesktopHost host = makeHost();
    ASSERT_TRUE(host.setAnswer("checkForLoggedIn", "true"));
    ASSERT_TRUE(host.setAnswer("loginFacebook", "cancel"));
    // Several kinds of misfit: a value that is not true or false, a method name in the wrong case,
    // a login outcome that does not exist, a call that takes no such answer, and the name of a
    // callback in place of a method.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"checkForLoggedIn", "yes"},    {"checkforloggedin", "false"}, {"loginFacebook", "true"},
        {"nativeShareMessage", "maybe"}, {"trackEvent", "1"},          {"onNetworkChange", "true"},
    };
    for (const auto& [method, value] : refused) {
        SCOPED_TRACE(method + " " + value);
        EXPECT_FALSE(host.setAnswer(method, value));
    }
    EXPECT_TRUE(host.checkForLoggedIn());
    // The login makes the stored outcome visible: `cancel` was set before the refused `true`, and
    // the cancel callback shows that it is still in force.
    host.loginFacebook(0);
    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onFacebookLoginCancel", std::nullopt}}));
}

TEST_F(DesktopHostTest, LoginOutcomeFollowsTheAnswersAndArrivesAtTheNextFrame) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> answers;
        const char* callback;
        bool loggedIn;
        bool declined;
    };
    // An explicit login outcome wins over the user id: the last row has the id 1234, which alone
    // gives success in the second row, yet `failed` makes the login fail. Of the four, only the
    // cancelled login leaves the declined state set.
    const std::vector<Case> cases = {
        {"logged out by default", {}, "onFacebookLoginFailed", false, false},
        {"a user id makes it succeed", {{"getFBUserID", "1234"}}, "onFacebookLoginSuccessfull", true, false},
        {"cancelled", {{"loginFacebook", "cancel"}}, "onFacebookLoginCancel", false, true},
        {"told to fail despite a user id", {{"getFBUserID", "1234"}, {"loginFacebook", "failed"}},
         "onFacebookLoginFailed", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The host is new for each case, but the recorder belongs to the fixture and would still
        // hold the callback of the case before.
        callbacks.received.clear();
        QelPuzzleDesktopHost host = makeHost();
        for (const auto& [method, value] : c.answers) {
            ASSERT_TRUE(host.setAnswer(method, value));
        }
        host.loginFacebook(0);
        // The outcome must not arrive inside the login call itself; it waits for the drain that
        // plays the part of the next frame.
        EXPECT_TRUE(callbacks.received.empty());
        mainThread.drain();
        EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{c.callback, std::nullopt}}));
        EXPECT_EQ(host.checkForLoggedIn(), c.loggedIn);
        EXPECT_EQ(host.checkForDeclined(), c.declined);
    }
}

TEST_F(DesktopHostTest, ShareAndMailAreOfferedAsMailtoLinks) {
    QelPuzzleDesktopHost host = makeHost();
    QelPuzzleHost::setCurrent(&host);
    QelPuzzleAndroidSocialInterface& social = *QelPuzzleAndroidSocialInterface::create();
    social.nativeShare("Play now!\nhttps://play.example/app?id=1", "Try QelPuzzle & win");
    social.nativeEmail("help@example.com", "Help (VER-1.4)", "\n\nINDEX: 3-17\n");
    // Both fields are percent-encoded: a space becomes %20, a line feed %0A, and the `&` in the
    // subject %26, as a bare one would start a new field of the link. The share has no recipient,
    // so its link goes straight from `mailto:` to the question mark.
    EXPECT_EQ(openedUrls,
              (std::vector<std::string>{
                  "mailto:?subject=Try%20QelPuzzle%20%26%20win&body=Play%20now%21%0Ahttps%3A%2F%2Fplay.example%2Fapp%3Fid%3D1",
                  "mailto:help@example.com?subject=Help%20%28VER-1.4%29&body=%0A%0AINDEX%3A%203-17%0A"}));
    EXPECT_TRUE(callbacks.received.empty());
    mainThread.drain();
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", true}, {"onMailClosed", true}}));
}

TEST_F(DesktopHostTest, ShareResultFollowsTheOpenerOrTheAnswer) {
    struct Case {
        const char* label;
        std::optional<std::string> answer;
        bool openerAccepts;
        bool atOnce;  // the bridge finished it itself: the host did not take it
        bool result;
    };
    // Without an answer the result is what the opener returned; with one, the answer decides, so
    // `true` gives success even though the opener refuses. `unavailable` ends in false.
    const std::vector<Case> cases = {
        {"opener takes the link", std::nullopt, true, false, true},
        {"opener refuses the link", std::nullopt, false, false, false},
        {"answer false", std::string("false"), true, false, false},
        {"answer true", std::string("true"), false, false, true},
        {"unavailable", std::string("unavailable"), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        callbacks.received.clear();
        openerAccepts = c.openerAccepts;
        QelPuzzleDesktopHost host = makeHost();
        QelPuzzleHost::setCurrent(&host);
        if (c.answer) {
            ASSERT_TRUE(host.setAnswer("nativeShareMessage", *c.answer));
        }
        QelPuzzleAndroidSocialInterface::create()->nativeShare("message", "subject");
        // Only the `unavailable` case has its callback before the drain. The full comparison after
        // the drain then also shows that no second one follows.
        EXPECT_EQ(callbacks.received.size(), c.atOnce ? 1u : 0u);
        mainThread.drain();
        EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"onShareClosed", c.result}}));
        // The host is destroyed at the end of this pass, so the shared pointer must be cleared
        // first.
        QelPuzzleHost::setCurrent(nullptr);
    }
}

TEST_F(DesktopHostTest, DeliveredCallbackComesFromAnotherThreadAndTakesEffectAtTheNextFrame) {
    QelPuzzleDesktopHost host = makeHost();
    struct Case {
        const char* name;
        // Empty for callbacks that carry no argument.
        std::optional<bool> flag;
    };
    const std::vector<Case> cases = {
        {"onNetworkChange", true},           {"onNetworkChange", false},        {"onShareClosed", false},
        {"onMailClosed", true},              {"onFacebookLoginSuccessfull", {}}, {"onFacebookLoginFailed", {}},
        {"onFacebookLoginCancel", {}},       {"onShareWithRewardCodeClosed", {}},
    };
    const std::thread::id mainThreadId = std::this_thread::get_id();
    for (const Case& c : cases) {
        const ReceivedCallback expected{c.name, c.flag};
        SCOPED_TRACE(expected);
        callbacks.received.clear();
        callbacks.threads.clear();
        ASSERT_TRUE(host.deliverCallback(c.name, c.flag));
        EXPECT_TRUE(callbacks.received.empty());
        // Checked right after the call without waiting: by the time `deliverCallback` returns, its
        // thread has already posted the callback.
        ASSERT_EQ(mainThread.pending(), 1u);
        // The post comes from another thread, while the check after the drain shows that the
        // callback itself ran on this one. The last entry is used because the list is not cleared
        // between cases.
        EXPECT_NE(mainThread.postingThreads().back(), mainThreadId);
        mainThread.drain();
        EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{expected}));
        EXPECT_EQ(callbacks.threads, std::vector<std::thread::id>{mainThreadId});
    }
    // The call log is for calls from the game to the host; callbacks in the other direction leave
    // no entry.
    EXPECT_TRUE(host.getRecordedCalls().empty());
}

TEST_F(DesktopHostTest, DeliveredConsentPromptRunsAtOnceOnTheCallingThread) {
    QelPuzzleDesktopHost host = makeHost();
    ASSERT_TRUE(host.deliverCallback("handlePromptConsent"));
    EXPECT_EQ(callbacks.received, (std::vector<ReceivedCallback>{{"handlePromptConsent", std::nullopt}}));
    EXPECT_EQ(callbacks.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    // Nothing was queued, so the callback recorded above came straight from the call and will not
    // be repeated by a later drain.
    EXPECT_EQ(mainThread.pending(), 0u);
}

TEST_F(DesktopHostTest, DeliveringAnUnknownCallbackOrAMisfittingArgumentDoesNothing) {
    QelPuzzleDesktopHost host = makeHost();
    // In order: a misspelled name, a flag that is required but left out, and two callbacks given a
    // flag they do not take. The pending count shows that nothing was queued before the refusal.
    EXPECT_FALSE(host.deliverCallback("onNetworkChanged", true));
    EXPECT_FALSE(host.deliverCallback("onNetworkChange"));
    EXPECT_FALSE(host.deliverCallback("onFacebookLoginFailed", true));
    EXPECT_FALSE(host.deliverCallback("handlePromptConsent", false));
    EXPECT_EQ(mainThread.pending(), 0u);
    EXPECT_TRUE(callbacks.received.empty());
}

}  // namespace
