// Host callbacks reaching the game, the reachability check behind the network flag, and the
// social manager's share, mail and login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "engine/base/Log.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/PreferenceStore.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/online/QelPuzzleOnlineServices.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleSyncManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleNetworkManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

using Call = QelPuzzleDesktopHost::Call;

// No request leaves the process: the sender given to the network manager only collects requests in
// sent_, and a test plays the server by calling answerReachability. Host reports come in through
// fromHost, so a test decides the order of reports and answers.
class OnlineServicesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The settings are made current before the services are installed and the scene launches,
        // so whatever reads them from then on finds the example addresses.
        QelPuzzleSettings settings;
        settings.reachabilityPage = "https://reach.example/";
        settings.cloudSaveHost = "https://saves.example";
        QelPuzzleSettings::makeCurrent(settings);
        QelPuzzleOnlineServices::install(*QelPuzzleScene::create());
        // The scene runs, so that the managers it holds live from frame to frame.
        launch();
        network().setRequestSender([this](engine::HttpRequest request) { sent_.push_back(std::move(request)); });
    }

    // Takes things down in the reverse order of SetUp: the services first, then the base fixture
    // they were installed on.
    void TearDown() override {
        QelPuzzleOnlineServices::uninstall();
        GameTest::TearDown();
    }

    static QelPuzzleNetworkManager& network() { return *QelPuzzleNetworkManager::create(); }
    static QelPuzzleSocialManager& social() { return *QelPuzzleSocialManager::create(); }
    static bool online() { return QelPuzzleGameManager::create()->getDeviceNetwork(); }

    // The host's callback from its own thread, then the frame that hands it to the game.
    void fromHost(const std::string& name, std::optional<bool> flag = std::nullopt) {
        // An ASSERT in a helper only leaves the helper, so the test itself runs on after a failure
        // here. The flag stays empty for callbacks that carry no value.
        ASSERT_TRUE(host().deliverCallback(name, flag));
        // One frame at 60 per second is enough for the queued callback to run on the game's side.
        runFor(1.0 / 60.0);
    }

    // Answers the newest request by copying its tag. At least one request must have been sent,
    // since back() on an empty vector is undefined.
    void answerReachability(bool succeeded) {
        engine::HttpResponse response;
        response.tag = sent_.back().tag;
        response.succeeded = succeeded;
        network().onHttpRequestCompleted(response);
    }

    // Counts over all calls recorded so far, so a test can check that something happened once and
    // not again later.
    int hostCalls(const std::string& method) const {
        int count = 0;
        for (const Call& call : host().getRecordedCalls()) {
            count += call.method == method ? 1 : 0;
        }
        return count;
    }

    std::vector<engine::HttpRequest> sent_;
};

// Runs the whole cycle: offline at start, a host report that triggers one fetch, a good answer
// that sets the flag, then a loss of connection that clears it with no fetch needed.
TEST_F(OnlineServicesTest, NoConnectionAtStartSendsNothingUntilTheHostReportsOne) {
    host().setAnswer("currentInternetConnectionStatus", "false");
    network().initializeInternetCheckConnection();
    EXPECT_TRUE(sent_.empty());
    EXPECT_FALSE(online());

    fromHost("onNetworkChange", true);
    // An assertion and not an expectation, because the lines below index sent_[0].
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].method, engine::HttpRequest::Method::Get);
    EXPECT_EQ(sent_[0].url, "https://reach.example/");
    EXPECT_TRUE(sent_[0].headers.empty());
    // A redirect to another host is no proof that this network reaches the page asked for.
    EXPECT_EQ(sent_[0].redirects, engine::HttpRequest::Redirects::SameHost);
    EXPECT_FALSE(online()) << "the flag reads false while the page is fetched";

    answerReachability(true);
    EXPECT_TRUE(online());
    // Going online the first time reads Facebook's state, once.
    EXPECT_EQ(hostCalls("checkForLoggedIn"), 1);
    fromHost("onNetworkChange", false);
    EXPECT_FALSE(online());
    fromHost("onNetworkChange", true);
    answerReachability(true);
    // Still one after the second time online, so the login check belongs to the first connection
    // and not to every change.
    EXPECT_EQ(hostCalls("checkForLoggedIn"), 1);
}

TEST_F(OnlineServicesTest, AConnectionAtStartIsProvedByFetchingThePage) {
    // Online already by a report that came before the check: the check starts from offline.
    fromHost("onNetworkChange", true);
    // Without this the later check for false would prove nothing, as the flag might have been
    // false all along.
    ASSERT_TRUE(online());
    host().setAnswer("currentInternetConnectionStatus", "true");
    network().initializeInternetCheckConnection();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_FALSE(online()) << "the flag reads false while the page is fetched";
    // A failed fetch leaves the device offline even though the host says that there is a
    // connection: the host's word alone isn't enough once the check has started.
    answerReachability(false);
    EXPECT_FALSE(online());
    EXPECT_EQ(sent_.size(), 1u) << "a failed fetch is not retried by itself";
}

// Until initializeInternetCheckConnection has run, the host's report is taken as it is. After it,
// the same report only starts a fetch, as the first test shows.
TEST_F(OnlineServicesTest, AReportBeforeTheCheckStartsSetsTheFlagWithoutARequest) {
    fromHost("onNetworkChange", true);
    EXPECT_TRUE(online());
    EXPECT_TRUE(sent_.empty());
}

TEST_F(OnlineServicesTest, WithNoPageConfiguredNothingIsFetchedAndTheDeviceIsOffline) {
    // Works on a copy of the current settings, so the cloud save address from SetUp stays in place
    // and only the page is emptied.
    QelPuzzleSettings settings = QelPuzzleSettings::current();
    settings.reachabilityPage.clear();
    QelPuzzleSettings::makeCurrent(settings);
    fromHost("onNetworkChange", true);
    EXPECT_FALSE(online()) << "a report before the check";
    host().setAnswer("currentInternetConnectionStatus", "true");
    // The same report is sent before and after this call, because the two phases handle it
    // differently; without a page both must end offline.
    network().initializeInternetCheckConnection();
    fromHost("onNetworkChange", true);
    EXPECT_FALSE(online());
    EXPECT_TRUE(sent_.empty());
}

TEST_F(OnlineServicesTest, AShareClosedWithFailureRunsTheCallbackWithFalseOnce) {
    std::vector<bool> results;
    social().setCallback([&results](bool result) { results.push_back(result); });
    social().nativeShare();
    fromHost("onShareClosed", false);
    // The second report carries true, so a callback that was still registered would add a second
    // entry. The list stays at one false, which shows that the callback is used up by the first.
    fromHost("onShareClosed", true);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(OnlineServicesTest, AShareTheHostCannotStartEndsAtOnceWithFalse) {
    ASSERT_TRUE(host().setAnswer("nativeShareMessage", "unavailable"));
    std::vector<bool> results;
    social().setCallback([&results](bool result) { results.push_back(result); });
    // No host callback and no frame follow, so the result must come from within this call.
    social().nativeShare();
    EXPECT_EQ(results, std::vector<bool>{false});
}

// Level 3 and stage 17 appear in the body as 3-17, after four line breaks that leave room above
// the index.
TEST_F(OnlineServicesTest, TheSupportMailNamesTheVersionAndTheLastStagePlayed) {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    game->setLastLevelPlayed(3);
    game->setLastStagePlayed(17);
    social().nativeEmail();
    // The mail has to be the last call the host recorded; the method name is checked first, so
    // that the arguments are not read from some other call.
    const Call& mail = host().getRecordedCalls().back();
    ASSERT_EQ(mail.method, "nativeShareEMail");
    ASSERT_EQ(mail.args.size(), 3u);
    EXPECT_EQ(std::get<std::string>(mail.args[0]), QelPuzzleSettings::current().supportEmail);
    EXPECT_EQ(std::get<std::string>(mail.args[1]), "QelPuzzle Support (VER-" + game->getAppVersion() + ")");
    EXPECT_EQ(std::get<std::string>(mail.args[2]), "\n\n\n\nINDEX: 3-17\n");
}

TEST_F(OnlineServicesTest, ALoginThatSucceedsTakesTheLoadingPopupAwayAndReadsTheCloudSave) {
    QelPuzzleSyncManager* sync = QelPuzzleSyncManager::create();
    std::vector<engine::HttpRequest> reads;
    // Catches the cloud save request in a list of its own, apart from the reachability requests in
    // sent_.
    sync->setRequestSender([&reads](engine::HttpRequest request) { reads.push_back(std::move(request)); });
    QelPuzzlePopupManager::create()->showLoadingPopup();
    host().setAnswer("getFBUserID", "10157");

    social().logIn(0);
    // The login is pending as soon as logIn returns, while its outcome reaches the game in the
    // frame that follows.
    EXPECT_TRUE(social().getLoginPending());
    runFor(1.0 / 60.0);
    EXPECT_FALSE(QelPuzzlePopupManager::create()->isLoadingPopupShown());
    EXPECT_TRUE(social().getFacebookLoggedIn());
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].tag, "read");
    // Cleared only by the next share or mail completion.
    EXPECT_TRUE(social().getLoginPending());
}

// Both outcomes must end the same way: the popup goes and no cloud save read is asked for. The
// popup is shown anew in each pass, so the second can't succeed on the first one's result.
TEST_F(OnlineServicesTest, ALoginThatFailsOrIsCancelledOnlyTakesTheLoadingPopupAway) {
    for (const char* outcome : {"failed", "cancel"}) {
        SCOPED_TRACE(outcome);
        host().setAnswer("loginFacebook", outcome);
        QelPuzzlePopupManager::create()->showLoadingPopup();
        social().logIn(0);
        runFor(1.0 / 60.0);
        EXPECT_FALSE(QelPuzzlePopupManager::create()->isLoadingPopupShown());
        EXPECT_FALSE(QelPuzzleSyncManager::create()->getReadRequested());
    }
}

// The prompt leaves two marks: a stored one that outlasts the session and one on the game manager
// that the launch can look at.
TEST_F(OnlineServicesTest, TheConsentPromptReachesTheAdManager) {
    fromHost("handlePromptConsent");
    EXPECT_TRUE(QelPuzzlePreferenceStore::get().getBool(QelPuzzleStoredKeys::kShowTerms));
    EXPECT_TRUE(QelPuzzleGameManager::create()->getShowTermsOnLaunch());
}

// Looks for the word dropped in the log, so it depends on that wording staying in the message for
// a callback that nobody handles.
TEST_F(OnlineServicesTest, NoHostCallbackIsDropped) {
    for (const char* name : {"onFacebookLoginFailed", "onFacebookLoginCancel", "onShareWithRewardCodeClosed"}) {
        fromHost(name);
    }
    fromHost("onMailClosed", true);
    fromHost("onNetworkChange", false);
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find("dropped"), std::string::npos) << line;
    }
}

}  // namespace
