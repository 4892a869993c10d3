// The consent prompt, the terms and ads-consent screens on a running scene: where the prompt leads,
// the answers and what the host is told, the back key, the way in from the data-settings popup, and
// the pages' links.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleAdConsent.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/menus/QelPuzzleTerms.h"
#include "src/online/QelPuzzleAdManager.h"
#include "src/popups/QelPuzzleDataSettingsPopup.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

namespace keys = QelPuzzleStoredKeys;
using Call = QelPuzzleDesktopHost::Call;

// Checks the targets as plain functions of the previous scene type, with no engine running. The
// empty optional stands for a back key that leads nowhere: after SCENE_TERMS an answer goes to the
// main menu and back gives no target, while after SCENE_GAMEPLAY both lead back to the gameplay
// scene.
TEST(AdConsentTargetTest, AfterTheTermsAnAnswerLeadsToTheMainMenuAndTheBackKeyNowhere) {
    struct Case {
        enumSceneTypes previous;
        enumSceneTypes answer;
        std::optional<enumSceneTypes> back;
    };
    const Case cases[] = {
        {SCENE_LAUNCH, SCENE_MAIN_MENU, std::nullopt},
        {SCENE_TERMS, SCENE_MAIN_MENU, std::nullopt},
        {SCENE_MAIN_MENU, SCENE_MAIN_MENU, SCENE_MAIN_MENU},
        {SCENE_GAMEPLAY, SCENE_GAMEPLAY, SCENE_GAMEPLAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.previous));
        EXPECT_EQ(QelPuzzleAdConsent::answerTarget(c.previous), c.answer);
        EXPECT_EQ(QelPuzzleAdConsent::backTarget(c.previous), c.back);
    }
}

class PrivacyScreensTest : public ScreenTest {
protected:
    // The flag has to be stored before start(), because the game manager reads the store as it
    // starts. The first screen is left to the test, so that a consent prompt can be handled before
    // any screen is shown.
    void startGame() {
        storeBool(keys::kNeedsTutorial, false);
        start();
    }
    // The screen on display, which must be of that class (the test fails with an exception otherwise).
    template <class Screen>
    Screen& current() {
        auto* screen = dynamic_cast<Screen*>(scene().getCurrentScene());
        if (screen == nullptr) {
            // Throws instead of using ASSERT, since a fatal gtest assertion returns without a
            // value and cannot stand in a function that returns a reference.
            throw std::logic_error("the screen on display is not the one expected");
        }
        return *screen;
    }
    // Asks the screen object for its type. The scene's own getCurrentSceneType() is a different
    // question: the tests below find it switched as soon as a change starts, before the fades have
    // run.
    enumSceneTypes onDisplay() { return scene().getCurrentScene()->getSceneType(); }
    static bool stored(const char* key) { return QelPuzzleUserDefaultManager::create()->getBoolForKey(key); }
    // Keeps the recorded order and copies the calls, so comparing the result with a one-element
    // list checks the method, its argument and that the host was told exactly once. An empty
    // result means no answer was reported since the last clear.
    std::vector<Call> consentCalls() {
        std::vector<Call> calls;
        for (const Call& call : host().getRecordedCalls()) {
            if (call.method == "notifyConsent") {
                calls.push_back(call);
            }
        }
        return calls;
    }
    // A cast to a reference throws std::bad_cast when the installed service is not the recording
    // one, so a wrong set-up ends the test here.
    static engine::RecordingMessageBox& messageBox() {
        return dynamic_cast<engine::RecordingMessageBox&>(engine::Services::messageBox());
    }
    static engine::RecordingUrlOpener& urlOpener() {
        return dynamic_cast<engine::RecordingUrlOpener&>(engine::Services::urlOpener());
    }
};

TEST_F(PrivacyScreensTest, APromptBeforeLaunchLeadsThroughTermsAndConsentToTheMainMenu) {
    startGame();
    // Handled while no screen exists yet, so it can only leave its flags in the store;
    // showFirstScreen() then comes up with the terms in place of the main menu.
    QelPuzzleAdManager::create()->handlePromptConsent();
    EXPECT_TRUE(stored(keys::kShowTerms));
    EXPECT_TRUE(stored(keys::kConsentDialogShown));
    showFirstScreen();
    ASSERT_EQ(onDisplay(), SCENE_TERMS);
    EXPECT_EQ(scene().getPreviousSceneType(), SCENE_LAUNCH);
    // Eight entries, not seven, because the prompt has already set kConsentDialogShown and the
    // side menu therefore includes its data-settings entry.
    EXPECT_EQ(QelPuzzleSlideMenu::create()->getEntryButtons().size(), 8u);
    EXPECT_EQ(current<QelPuzzleTerms>().getWebView()->getURL(), "https://terms.qelpuzzle.example/license");

    tap(current<QelPuzzleTerms>().getDeclineButton());
    ASSERT_EQ(messageBox().shown().size(), 1u);
    EXPECT_EQ(messageBox().shown().front().message, QelPuzzleTerms::kDeclineMessage);
    EXPECT_EQ(messageBox().shown().front().title, "");
    // As long as the wait after the accept button below, which is enough for a screen change.
    // Still being on the terms afterwards shows that declining starts none.
    runFor(1.0);
    EXPECT_EQ(onDisplay(), SCENE_TERMS);

    tap(current<QelPuzzleTerms>().getAcceptButton());
    runFor(1.0);
    ASSERT_EQ(onDisplay(), SCENE_AD_CONSENT);
    EXPECT_EQ(current<QelPuzzleAdConsent>().getWebView()->getURL(), "https://terms.qelpuzzle.example/ad_consent");
    // Right after the terms the back key does nothing: the player must answer.
    driver().keyTap(engine::KeyCode::Back);
    runFor(1.0);
    EXPECT_EQ(onDisplay(), SCENE_AD_CONSENT);
    EXPECT_TRUE(consentCalls().empty());

    tap(current<QelPuzzleAdConsent>().getAcceptButton());
    // Read before time advances, so the host has to be told within the tap itself and not when the
    // next screen arrives. Accepting reports 1; declining reports 0, as the data-settings test
    // shows.
    EXPECT_EQ(consentCalls(), (std::vector<Call>{{"notifyConsent", {1}}}));
    // The answer clears the terms flag but keeps the dialog flag, which goes on deciding whether
    // the data-settings entry is in the side menu.
    EXPECT_FALSE(stored(keys::kShowTerms));
    EXPECT_TRUE(stored(keys::kConsentDialogShown));
    runFor(1.3);
    EXPECT_EQ(onDisplay(), SCENE_MAIN_MENU);
}

TEST_F(PrivacyScreensTest, ThePromptOnAMenuBringsInTheTermsWhoseBackKeyEndsTheApp) {
    startGame();
    showFirstScreen();
    QelPuzzleAdManager::create()->handlePromptConsent();
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_TERMS);
    runFor(1.0);
    ASSERT_EQ(onDisplay(), SCENE_TERMS);
    // Checked just before the key press, so the end of the app can be put down to the back key and
    // not to the change of screen.
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    driver().keyTap(engine::KeyCode::Back);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(PrivacyScreensTest, ConsentFromTheDataSettingsPopupReturnsToTheScreenItWasOpenedFrom) {
    storeBool(keys::kConsentDialogShown, true);
    startGame();
    showFirstScreen();
    goTo(SCENE_LEVEL_MENU);
    for (const int consent : {0, 1}) {
        SCOPED_TRACE(consent);
        // Both passes share one host, so the calls of the first have to go before the second can
        // expect a single notifyConsent.
        host().clearRecordedCalls();
        popups().showPopup(POPUP_DATA_SETTINGS);
        runFor(0.35);
        auto* popup = dynamic_cast<QelPuzzleDataSettingsPopup*>(popups().getCurrentPopup());
        ASSERT_NE(popup, nullptr);
        const auto buttons = popup->getChildren();
        std::vector<QelPuzzleCustomButton*> answers;
        // The consent button is found by its place among the popup's children: leaving out the
        // close button must give two buttons, and the second one opens the consent screen. Adding
        // or reordering buttons in the popup breaks this lookup.
        for (engine::Node* child : buttons) {
            if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child); button != nullptr && button != popup->getCloseButton()) {
                answers.push_back(button);
            }
        }
        ASSERT_EQ(answers.size(), 2u);
        tap(answers[1]);
        // The screen starts to change and the popup to leave in the same tap.
        EXPECT_EQ(scene().getCurrentSceneType(), SCENE_AD_CONSENT);
        EXPECT_FALSE(popups().getHasPopupAppeared());
        runFor(1.3);
        QelPuzzleAdConsent& screen = current<QelPuzzleAdConsent>();
        EXPECT_EQ(scene().getPreviousSceneType(), SCENE_LEVEL_MENU);
        // The loop value picks the button and is also the argument expected by the host: 0 for
        // decline, 1 for accept.
        tap(consent == 1 ? screen.getAcceptButton() : screen.getDeclineButton());
        EXPECT_EQ(consentCalls(), (std::vector<Call>{{"notifyConsent", {consent}}}));
        runFor(1.3);
        EXPECT_EQ(onDisplay(), SCENE_LEVEL_MENU);
    }

    // The back key leaves without an answer.
    host().clearRecordedCalls();
    // Goes there without the popup. The level menu is the previous screen, so the back key has to
    // return to it.
    scene().loadNextScene(SCENE_AD_CONSENT);
    runFor(1.3);
    driver().keyTap(engine::KeyCode::Back);
    runFor(1.3);
    EXPECT_EQ(onDisplay(), SCENE_LEVEL_MENU);
    EXPECT_TRUE(consentCalls().empty());
}

TEST_F(PrivacyScreensTest, PageLinksOpenOutsideTheGameOnlyAsWebOrMailLinks) {
    startGame();
    QelPuzzleAdManager::create()->handlePromptConsent();
    showFirstScreen();
    QelPuzzleTerms& terms = current<QelPuzzleTerms>();
    EXPECT_EQ(terms.getWebView()->getJavascriptInterfaceScheme(), "http");
    urlOpener().clear();
    // The page's http links reach the script callback instead of loading in the view.
    EXPECT_TRUE(terms.getWebView()->handleLink("http://partners.example/list"));
    // Called directly, past the web view, to try schemes other than the http one it hands over.
    // The mail link is opened; the intent and javascript links must not reach the opener.
    terms.handlePageLink("mailto:privacy@qelpuzzle.example");
    terms.handlePageLink("intent://scan/#Intent;scheme=zxing;end");
    terms.handlePageLink("javascript:alert(1)");
    EXPECT_EQ(urlOpener().openedURLs(),
              (std::vector<std::string>{"http://partners.example/list", "mailto:privacy@qelpuzzle.example"}));
    const std::vector<std::string> log = engine::Log::lines();
    // One line for each of the two refused links. A refusal without a log entry, or a logged
    // refusal of the http or mail link, would change the count.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("refused to open") != std::string::npos; }),
              2);
}

}  // namespace
