// The popups of the catalogue on a running scene: how each one closes, what its buttons start, the
// more-apps page's callbacks and the hints-earned panel; the check in front of every link a page
// hands over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/popups/QelPuzzleHelpPopup.h"
#include "src/popups/QelPuzzleHintsEarnedPopup.h"
#include "src/popups/QelPuzzleMoreAppsPopup.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleExternalLink.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSettings.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using Kind = QelPuzzleMoreAppsPopup::CallbackRequest::Kind;

// The scene time show() lets pass after asking for a popup, so that a test taps it only once it
// has come in; kExit is the same wait in closed() for the way out.
constexpr double kEntry = 0.35;
constexpr double kExit = 0.35;

TEST(ExternalLinkTest, OnlyWebMailAndStoreLinksLeaveTheGame) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The pairs probe the edges of the match: capitals in the scheme do not matter (HTTPS,
    // Market), the colon must follow the scheme directly ("marketing:" and "https//" fail), and
    // "Market:" passes without slashes after it. An empty link is refused.
    const Case cases[] = {
        {"http://example.com/", true},           {"HTTPS://example.com/", true},
        {"mailto:help@example.com", true},       {"file:///data/data/app/prefs", false},
        {"intent://scan/#Intent;end", false},    {"javascript:alert(1)", false},
        {"market://details?id=x", true},         {"Market:details?id=x", true},
        {"marketing://x", false},                {"https//missing-colon", false},
        {"", false},                             {"data:text/html,<b>x</b>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(QelPuzzleExternalLink::isOpenable(c.url), c.openable);
    }
}

TEST(MoreAppsCallbackTest, TheRestAfterSchemeAndColonClosesOnBackAndIsALinkOtherwise) {
    struct Case {
        const char* url;
        Kind kind;
        const char* link;
    };
    // "back" counts only as the whole rest, so "backup" is read as a link. Reading does not judge
    // the link either: "backup" comes out as Open although it has no scheme, and refusing it is
    // left to the later check. Without the colon the request is ignored and its link stays empty.
    const Case cases[] = {
        {"moreapps:back", Kind::Close, ""},
        {"moreapps:https://apps.example/game", Kind::Open, "https://apps.example/game"},
        {"moreapps:backup", Kind::Open, "backup"},
        {"moreapps", Kind::Ignore, ""},
        {"back", Kind::Ignore, ""},
        {"", Kind::Ignore, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = QelPuzzleMoreAppsPopup::readCallback(c.url);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.url, c.link);
    }
}

TEST(HintsEarnedPanelTest, ContentIsDrawnSmallerOnlyOnScreensTallerThan177Percent) {
    // The ratio is height over width: 1024 / 472 is 2.17 and 1024 / 576 is 1.778, just past the
    // limit, so both give 0.82; 1024 / 640 is 1.6 and 853 / 640 is 1.33, which keep full size.
    EXPECT_FLOAT_EQ(QelPuzzleHintsEarnedPopup::panelContentScale(472.0f, 1024.0f), 0.82f);
    EXPECT_FLOAT_EQ(QelPuzzleHintsEarnedPopup::panelContentScale(576.0f, 1024.0f), 0.82f);
    EXPECT_FLOAT_EQ(QelPuzzleHintsEarnedPopup::panelContentScale(640.0f, 1024.0f), 1.0f);
    EXPECT_FLOAT_EQ(QelPuzzleHintsEarnedPopup::panelContentScale(640.0f, 853.0f), 1.0f);
}

// The popup's buttons other than its close button, in the order they were added.
std::vector<QelPuzzleCustomButton*> ownButtons(QelPuzzlePopupBase* popup) {
    std::vector<QelPuzzleCustomButton*> buttons;
    // Only direct children are looked at, so a button nested in a panel would not be listed. Tests
    // pick from the result by position with at(), which throws if the button is not there; adding
    // a button to a popup ahead of another shifts these positions.
    for (engine::Node* child : popup->getChildren()) {
        auto* button = dynamic_cast<QelPuzzleCustomButton*>(child);
        if (button != nullptr && button != popup->getCloseButton()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

class CataloguePopupTest : public ScreenTest {
protected:
    void startAtMainMenu(const engine::Size& frame = engine::Size(640.0f, 1024.0f)) {
        // Stored before start(), so the game already finds the tutorial marked as not needed when
        // it comes up.
        storeBool(QelPuzzleStoredKeys::kNeedsTutorial, false);
        start(frame);
        showFirstScreen();
    }
    QelPuzzlePopupBase* show(enumPopupTypes type) {
        popups().showPopup(type);
        runFor(kEntry);
        return popups().getCurrentPopup();
    }
    // Not a plain query: it first runs the scene for the exit time, so it belongs right after the
    // action that should close the popup. The manager must then hold no popup type, be hidden and
    // have let the game run again.
    bool closed() {
        runFor(kExit);
        return popups().getCurrentPopUpType() == POPUP_NONE && !popups().isVisible() && !game().getGamePaused();
    }
    // Keeps the names and order of the recorded calls and drops their arguments. Tests clear the
    // record just before the tap, so that a comparison with a single name also proves nothing else
    // was called.
    std::vector<std::string> hostMethods() {
        std::vector<std::string> methods;
        for (const auto& call : host().getRecordedCalls()) {
            methods.push_back(call.method);
        }
        return methods;
    }
    static engine::RecordingUrlOpener& urlOpener() {
        // A cast to a reference throws if another opener is installed, so a test cannot go on with
        // one that does not record.
        return dynamic_cast<engine::RecordingUrlOpener&>(engine::Services::urlOpener());
    }
};

TEST_F(CataloguePopupTest, TheCloseButtonAndTheBackKeyCloseEveryPanelPopup) {
    startAtMainMenu();
    for (const enumPopupTypes type : {POPUP_RATE, POPUP_HELP, POPUP_PROGRESS_RESTORED, POPUP_HINTS_EARNED,
                                      POPUP_DATA_SETTINGS, POPUP_NETWORK_ERROR}) {
        SCOPED_TRACE(static_cast<int>(type));
        QelPuzzlePopupBase* popup = show(type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPopupType(), type);
        ASSERT_NE(popup->getCloseButton(), nullptr);
        tap(popup->getCloseButton());
        EXPECT_TRUE(closed());

        // The second showing also proves that the popup can come up again after being closed by
        // its button.
        show(type);
        driver().keyTap(engine::KeyCode::Back);
        EXPECT_TRUE(closed());
    }
}

TEST_F(CataloguePopupTest, DismissButtonsCloseTheirPopup) {
    struct Case {
        enumPopupTypes type;
        std::size_t button;
    };
    // The number is a position in ownButtons(), counted from zero without the close button, so for
    // the help popup it is the second of its own buttons.
    const Case cases[] = {{POPUP_HELP, 1}, {POPUP_PROGRESS_RESTORED, 0}, {POPUP_NETWORK_ERROR, 0}};
    startAtMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        tap(ownButtons(show(c.type)).at(c.button));
        EXPECT_TRUE(closed());
    }
}

TEST_F(CataloguePopupTest, RateOpensTheStorePageAndMyDataAsksTheHostWhileThePopupStaysUp) {
    startAtMainMenu();
    urlOpener().clear();
    QelPuzzleCustomButton* rate = ownButtons(show(POPUP_RATE)).at(0);
    tap(rate);
    EXPECT_EQ(urlOpener().openedURLs(), std::vector<std::string>{QelPuzzleSettings::current().storePage});
    EXPECT_TRUE(rate->getUserInteractionEnable());
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_RATE);
    // Opening the store page leaves the popup up, so it is removed here; the next one is shown
    // only after this one has fully gone.
    popups().removePopup(true);
    ASSERT_TRUE(closed());

    host().clearRecordedCalls();
    QelPuzzleCustomButton* myData = ownButtons(show(POPUP_DATA_SETTINGS)).at(0);
    tap(myData);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"requestUserData"});
    EXPECT_TRUE(myData->getUserInteractionEnable());
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_DATA_SETTINGS);
}

TEST_F(CataloguePopupTest, TheMailButtonWaitsForTheComposerEvenWhenThePopupHasGone) {
    startAtMainMenu();
    // The sheet stays open until the test closes it, as the Java host's does: the desktop host's own
    // close, at once, is kept from the game.
    QelPuzzleHostCallbackRouter::getInstance().disconnect();
    auto* help = dynamic_cast<QelPuzzleHelpPopup*>(show(POPUP_HELP));
    ASSERT_NE(help, nullptr);
    host().clearRecordedCalls();
    tap(help->getMailButton());
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"nativeShareEMail"});
    EXPECT_FALSE(help->getMailButton()->getUserInteractionEnable());
    // Plays the host's report that the sheet has closed. create() has to return the manager the
    // button's tap registered with, or the button would stay off.
    QelPuzzleSocialManager::create()->executeCallback(true);
    EXPECT_TRUE(help->getMailButton()->getUserInteractionEnable());

    // Here the popup closes while the composer is still open, so the callback arrives late.
    // Nothing is compared afterwards: the test passes if the callback and the frames after it run
    // without a crash, and help is not touched again.
    tap(help->getMailButton());
    driver().keyTap(engine::KeyCode::Back);
    ASSERT_TRUE(closed());
    QelPuzzleSocialManager::create()->executeCallback(false);
    runFor(0.1);
}

TEST_F(CataloguePopupTest, HintsEarnedComesWithTheEventAndItsInviteSharesWithoutWaiting) {
    // 2340 / 1080 is 2.17, tall enough for the smaller panel content checked below.
    startAtMainMenu(engine::Size(1080.0f, 2340.0f));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(QelPuzzleScene::kInstallHintsRewardedEvent);
    runFor(kEntry);
    auto* popup = dynamic_cast<QelPuzzleHintsEarnedPopup*>(popups().getCurrentPopup());
    ASSERT_NE(popup, nullptr);
    engine::Node* bulb = popup->getRewardPanel()->getChildren().front();
    // A child is drawn at its own scale times its parent's, so the product is what counts. Having
    // 0.82 on both axes means the bulb keeps its shape even where the panel is stretched unevenly.
    EXPECT_NEAR(bulb->getScaleX() * popup->getRewardPanel()->getScaleX(), 0.82f, 1e-4f);
    EXPECT_NEAR(bulb->getScaleY() * popup->getRewardPanel()->getScaleY(), 0.82f, 1e-4f);

    host().clearRecordedCalls();
    QelPuzzleCustomButton* invite = ownButtons(popup).at(0);
    tap(invite);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"nativeShareMessage"});
    QelPuzzleSocialManager::create()->executeCallback(true);
    // Unlike the mail button, the invite is not switched on again by the callback, and the popup
    // stays up.
    EXPECT_FALSE(invite->getUserInteractionEnable());
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_HINTS_EARNED);
}

TEST_F(CataloguePopupTest, TheMoreAppsPageFillsTheScreenOpensWebLinksAndClosesOnBack) {
    startAtMainMenu();
    auto* popup = dynamic_cast<QelPuzzleMoreAppsPopup*>(show(POPUP_MORE_APPS));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPopupAnimType(), POPUP_ANIM_FADE);
    EXPECT_EQ(popup->getBackground(), nullptr);
    EXPECT_EQ(popup->getCloseButton(), nullptr);
    engine::WebView* page = popup->getWebView();
    const QelPuzzleSettings& settings = QelPuzzleSettings::current();
    EXPECT_EQ(page->getURL(), settings.moreAppsHost + "/index1.html?app=" + settings.moreAppsPackageId);
    const engine::Director* director = engine::Director::getInstance();
    // The page's lower left corner in world space; together with the equal size below, it shows
    // that the page covers exactly the visible area.
    const engine::Vec2 corner = page->convertToWorldSpace(engine::Vec2::ZERO);
    EXPECT_NEAR(corner.x, director->getVisibleOrigin().x, 0.01f);
    EXPECT_NEAR(corner.y, director->getVisibleOrigin().y, 0.01f);
    EXPECT_EQ(page->getContentSize(), director->getVisibleSize());

    urlOpener().clear();
    const std::string scheme = settings.moreAppsCallbackScheme + ":";
    page->handleLink(scheme + "https://apps.example/other-game");
    // This is read as a link to open, but its scheme is not one that may leave the game, so the
    // opener records only the first link. Neither link closes the page.
    page->handleLink(scheme + "intent://other-game");
    EXPECT_EQ(urlOpener().openedURLs(), std::vector<std::string>{"https://apps.example/other-game"});
    EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_MORE_APPS);
    page->handleLink(scheme + "back");
    EXPECT_TRUE(closed());

    show(POPUP_MORE_APPS);
    driver().keyTap(engine::KeyCode::Back);
    EXPECT_TRUE(closed());
}

}  // namespace
