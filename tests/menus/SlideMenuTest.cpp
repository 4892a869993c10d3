// The side menu: its rows and slide distance as plain numbers, and on a running scene its opening and
// closing, the consent-dependent entry, the relayout after a language change and what its entries do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/menus/QelPuzzleSlideMenuLayout.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

namespace layout = QelPuzzleSlideMenuLayout;
namespace keys = QelPuzzleStoredKeys;
using Entry = layout::Entry;

// A round icon size keeps the expected rows easy to read: 70 points high at a share of 0.7 and 60
// at 0.6.
const engine::Size kIcon(100.0f, 100.0f);

// --- plain numbers ----------------------------------------------------------------------------------

TEST(SlideMenuLayoutTest, RowsAreSevenTenthsOfTheIconOnTallScreensAndSixTenthsOnOthers) {
    struct Case {
        engine::Size visible;
        float rowShare;
    };
    // The limit is a height of 1.6 times the width, and it belongs to the tall side: 1024 / 640 is
    // exactly 1.6 and gives 0.7, while one point less in height, 1023 / 640 or about 1.598,
    // already gives 0.6.
    const Case cases[] = {
        {{640.0f, 1024.0f}, 0.7f},  // exactly 1.6
        {{472.0f, 1024.0f}, 0.7f},
        {{640.0f, 1023.0f}, 0.6f},
        {{640.0f, 853.0f}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible.height);
        const layout::Geometry geometry(c.visible, kIcon);
        EXPECT_FLOAT_EQ(geometry.rowHeight, c.rowShare * kIcon.height);
        EXPECT_FLOAT_EQ(geometry.entrySize.height, geometry.rowHeight);
        EXPECT_FLOAT_EQ(geometry.entrySize.width, 0.98f * 0.55f * c.visible.width);
        EXPECT_FLOAT_EQ(geometry.entryY(0), 0.85f * c.visible.height);
        // Rows go downwards in steps of 1.2 row heights. In the first case the top row is at 0.85
        // * 1024 = 870.4, a step is 84, and so row 3 lies 252 lower at 618.4.
        EXPECT_FLOAT_EQ(geometry.entryY(0) - geometry.entryY(3), 3.0f * 1.2f * geometry.rowHeight);
    }
}

TEST(SlideMenuLayoutTest, DistanceStartsAtTheEntryXRisesWithLabelsAndStepsAfterShareAndLanguage) {
    struct Case {
        const char* what;
        std::vector<layout::LabelExtent> labels;
        float expected;
    };
    const float x = 100.0f;
    // The expected values follow a running maximum. The distance starts at 100, is raised to 0.65
    // of a label's extent if that is larger, and gains 100 after the share entry and again after
    // the language entry. A rate label of 400 gives 260, then 460 with both steps. In the third
    // case share brings 200, but the language label's 390 replaces that instead of adding to it,
    // and the last step makes 490.
    const Case cases[] = {
        {"short labels", {{Entry::Share, 100.0f}, {Entry::Language, 100.0f}}, 300.0f},
        {"a long label before share", {{Entry::Rate, 400.0f}, {Entry::Share, 100.0f}, {Entry::Language, 100.0f}},
         260.0f + 200.0f},
        {"a long label after share counts without the first step",
         {{Entry::Share, 100.0f}, {Entry::Language, 600.0f}},
         390.0f + 100.0f},
        {"no share or language entry", {{Entry::Help, 200.0f}}, 130.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(layout::distanceToMove(x, c.labels), c.expected);
    }
}

TEST(SlideMenuLayoutTest, WithoutTheConsentKeyTheLanguageEntryTakesTheDataSettingsSlot) {
    const std::vector<Entry> before{Entry::MoreApps, Entry::Sound, Entry::Rate, Entry::Help,
                                    Entry::InviteFriends, Entry::Share, Entry::Language};
    std::vector<Entry> after = before;
    // Inserts before the last element, so data settings takes index 6 and the language entry moves
    // to index 7. The language entry therefore closes the list in both forms, which the
    // running-scene tests rely on.
    after.insert(after.end() - 1, Entry::DataSettings);
    EXPECT_EQ(layout::entries(false), before);
    EXPECT_EQ(layout::entries(true), after);
}

// Every label at its limit still leaves each open entry's icon and label inside the visible area.
TEST(SlideMenuLayoutTest, LabelsAtTheirLimitKeepTheOpenMenuOnScreen) {
    for (const float width : {472.0f, 576.0f, 640.0f}) {
        SCOPED_TRACE(width);
        const layout::Geometry geometry(engine::Size(width, 1024.0f), kIcon);
        const float limit = geometry.entryLabelLimit();
        ASSERT_GT(limit, 150.0f);
        // Labels begin at 0.37 of the entry's width, measured from its left edge; at a width of
        // 640 that is 0.37 * 344.96, about 127.6. Adding the limit gives the furthest right a
        // label may reach, and every entry gets it, so the slide distance is the one for the
        // longest labels.
        const float labelStart = 0.37f * geometry.entrySize.width;
        std::vector<layout::LabelExtent> labels;
        for (const Entry entry : layout::entries(true)) {
            labels.push_back({entry, labelStart + limit});
        }
        const float distance = layout::distanceToMove(geometry.entryX, labels);
        // The menu's x once it has settled open, 1.05 distances left of the right edge. The
        // opening test below checks the same factor on a running scene.
        const float rest = width - 1.05f * distance;
        const float entryLeft = rest + geometry.entryX - 0.5f * geometry.entrySize.width;
        // The icon is centred at 0.2 of the entry's width, so its left edge lies half an icon
        // further left. This guards the left side of the window and the next check guards the
        // right side.
        EXPECT_GE(entryLeft + 0.2f * geometry.entrySize.width - 0.5f * kIcon.width, 0.0f);
        EXPECT_LE(entryLeft + labelStart + limit, width);

        const float closeLimit = geometry.closeLabelLimit(distance);
        // The close entry is centred 0.65 of its label's width short of the slide distance, and
        // its label starts at 0.3 of the entry's width. Its limit depends on the distance, so the
        // distance has to be known first.
        const float closeLeft = rest + distance - 0.65f * closeLimit - 0.5f * geometry.entrySize.width;
        EXPECT_LE(closeLeft + 0.3f * geometry.entrySize.width + closeLimit, width);
    }
}

// --- on a running scene --------------------------------------------------------------------------------

std::string parentImage(const QelPuzzleCustomButton* button) {
    for (const engine::Node* child : button->getChildren()) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
            return sprite->getImageName();
        }
    }
    return {};
}

// Index 1 is the label the entries show their text in. A button without it yields an empty string,
// so a comparison fails instead of the test crashing.
std::string labelText(QelPuzzleCustomButton* button) {
    const engine::Label* label = button->getChildLabel(1);
    return label != nullptr ? label->getString() : std::string();
}

class SlideMenuTest : public ScreenTest {
protected:
    // All three values go into the store before start(). The consent value decides whether the
    // menu has seven or eight entries, and the music value which of its two faces the sound entry
    // shows first.
    void startAtMainMenu(bool consentShown, const engine::Size& frame = engine::Size(640.0f, 1024.0f)) {
        storeBool(keys::kNeedsTutorial, false);
        storeBool(keys::kPlayMusic, true);
        storeBool(keys::kConsentDialogShown, consentShown);
        start(frame);
        showFirstScreen();
    }

    QelPuzzleSlideMenu& menu() { return *QelPuzzleSlideMenu::create(); }
    // The visible origin is included because a frame with other proportions than the design can
    // shift the visible area away from zero.
    float rightEdge() const {
        const engine::Director* director = engine::Director::getInstance();
        return director->getVisibleOrigin().x + director->getVisibleSize().width;
    }
    // The slide is given 0.2 s and the wait is longer, to cover the settling after the overshoot
    // as well. The entries do not take taps before that has ended.
    void open() {
        scene().playSlidemenuAppearAnimation(0.2f);
        runFor(0.35);
    }
    // Looks an entry up by its text in the current language, so it keeps working after a language
    // change. It returns null for an entry that is not laid out, which the tests use to check that
    // the data-settings entry is absent.
    QelPuzzleCustomButton* entryLabelled(const std::string& key) {
        const std::string text = QelPuzzleLocalisationManager::create()->getLocalizedString(key);
        for (QelPuzzleCustomButton* button : menu().getEntryButtons()) {
            if (labelText(button) == text) {
                return button;
            }
        }
        return nullptr;
    }
    // True needs every entry and the close button to be enabled. A false result therefore proves
    // that at least one of them is disabled, not that all are.
    bool entriesEnabled() {
        for (QelPuzzleCustomButton* button : menu().getEntryButtons()) {
            if (!button->getUserInteractionEnable()) {
                return false;
            }
        }
        return menu().getCloseButton()->getUserInteractionEnable();
    }
};

TEST_F(SlideMenuTest, OpeningOvershootsThenSettlesAndClosingGoesStraightBackToTheRightEdge) {
    startAtMainMenu(true);
    ASSERT_EQ(menu().getParent(), &scene());
    EXPECT_EQ(menu().getLocalZOrder(), 6);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_FLOAT_EQ(menu().getPositionX(), rightEdge());
    const float distance = menu().getDistanceToMove();

    scene().playSlidemenuAppearAnimation(0.2f);
    EXPECT_TRUE(menu().getIsVisible());
    float leftmost = menu().getPositionX();
    // The checks come before the frame advances, so the first pass sees the state right after the
    // call: the game is paused and the entries are locked from the very start. The minimum is kept
    // because the overshoot is passed in mid-motion and cannot be read from the final position.
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_TRUE(game().getGamePaused());
        EXPECT_FALSE(entriesEnabled());
        driver().advanceFrames(1);
        leftmost = std::min(leftmost, menu().getPositionX());
    }
    runFor(0.2);
    // The slide goes 1.2 distances out and comes back to 1.05. With a distance of 300 that would
    // be 360 and then 315 left of the right edge.
    EXPECT_NEAR(leftmost, rightEdge() - 1.2f * distance, 0.01f);
    EXPECT_NEAR(menu().getPositionX(), rightEdge() - 1.05f * distance, 0.01f);
    // The screen below is pushed left by the same 1.05 distances, so it moves together with the
    // menu.
    EXPECT_NEAR(scene().getCurrentScene()->getPositionX(), -1.05f * distance, 0.01f);
    EXPECT_FALSE(game().getGamePaused());
    EXPECT_TRUE(entriesEnabled());

    scene().playSlidemenuDisppearAnimation(0.15f);
    // Follows the largest x during closing. If it ends equal to the right edge, the menu did not
    // swing past it on the way back.
    float rightmost = menu().getPositionX();
    driver().advanceFrames(5);
    EXPECT_TRUE(game().getGamePaused());
    for (int frame = 0; frame < 10; ++frame) {
        driver().advanceFrames(1);
        rightmost = std::max(rightmost, menu().getPositionX());
    }
    EXPECT_FLOAT_EQ(rightmost, rightEdge());
    EXPECT_FLOAT_EQ(menu().getPositionX(), rightEdge());
    EXPECT_FALSE(menu().isVisible());
    EXPECT_FALSE(menu().getIsVisible());
    EXPECT_FALSE(entriesEnabled());
    EXPECT_FALSE(game().getGamePaused());
}

TEST_F(SlideMenuTest, RowsAreLaidOutFromTheTopWithTheDataSettingsEntryOnlyAfterTheConsentPrompt) {
    struct Case {
        bool consentShown;
        engine::Size frame;
        std::size_t entries;
        float rowShare;
    };
    // The last frame is 2048 / 1536, about 1.33 times as high as wide and so under the 1.6 limit,
    // which is why its rows use 0.6 although the entries are the same as in the second case.
    const Case cases[] = {
        {false, {640.0f, 1024.0f}, 7, 0.7f},
        {true, {640.0f, 1024.0f}, 8, 0.7f},
        {true, {1536.0f, 2048.0f}, 8, 0.6f},
    };
    for (const Case& c : cases) {
        // The sum tells the cases apart in a failure message: 647, 648 and 1544.
        SCOPED_TRACE(c.frame.width + c.entries);
        // gtest has already set the fixture up once for the whole test, so every case first takes
        // that down and then starts on a fresh environment. Without this the stored consent value
        // and the frame of one case would carry over into the next.
        TearDown();
        SetUp();
        startAtMainMenu(c.consentShown, c.frame);
        const std::vector<QelPuzzleCustomButton*>& entries = menu().getEntryButtons();
        ASSERT_EQ(entries.size(), c.entries);
        const float row = entries.front()->getContentSize().height;
        EXPECT_FLOAT_EQ(row, c.rowShare * 100.0f);
        const float top = engine::Director::getInstance()->getVisibleOrigin().y +
                          0.85f * engine::Director::getInstance()->getVisibleSize().height;
        EXPECT_FLOAT_EQ(entries.front()->getPositionY(), top);
        EXPECT_FLOAT_EQ(entries[0]->getPositionY() - entries[1]->getPositionY(), 1.2f * row);
        EXPECT_EQ(labelText(entries.back()), QelPuzzleLocalisationManager::create()->getLocalizedString("kLangSelect"));
        // The entry has to be there exactly when the prompt was shown, so this one check covers
        // both its presence and its absence.
        EXPECT_EQ(entryLabelled("kData_Settings_Title") != nullptr, c.consentShown);
        // The close entry ends its label near where the slide distance ends, above the first row.
        QelPuzzleCustomButton* close = menu().getCloseButton();
        EXPECT_FLOAT_EQ(close->getPositionX(), menu().getDistanceToMove() - 0.65f * close->getLabelRect(1).size.width);
        EXPECT_FLOAT_EQ(close->getPositionY(), engine::Director::getInstance()->getVisibleOrigin().y +
                                                   0.95f * engine::Director::getInstance()->getVisibleSize().height);
    }
}

TEST_F(SlideMenuTest, ALanguageChangeLaysTheEntriesOutInTheNewTextsWithTheDistanceRecomputed) {
    startAtMainMenu(false);
    const float english = menu().getDistanceToMove();
    // The key set since launch shows its entry once the menu is laid out again.
    storeBool(keys::kConsentDialogShown, true);
    QelPuzzleLocalisationManager::create()->setCurrentLanguageCode("de");
    // Neither the stored key nor the new language is relied on to change the menu by itself; the
    // layout is checked after this call.
    menu().refreshUI();

    EXPECT_EQ(labelText(menu().getEntryButtons()[4]), "Freunde einladen");
    EXPECT_NE(entryLabelled("kData_Settings_Title"), nullptr);
    std::vector<layout::LabelExtent> extents;
    const std::vector<Entry> order = layout::entries(true);
    // Pairs the buttons with the layout's entry list by index, so both have to be in the same
    // order. The real right edges of the labels then go through the plain distance function, and
    // the menu must arrive at the same number.
    for (std::size_t i = 0; i < order.size(); ++i) {
        extents.push_back({order[i], menu().getEntryButtons()[i]->getLabelRect(1).getMaxX()});
    }
    const float expected = layout::distanceToMove(0.44f * menu().getMovablePos(), extents);
    EXPECT_FLOAT_EQ(menu().getDistanceToMove(), expected);
    // Guards against a distance left over from the English labels.
    EXPECT_NE(menu().getDistanceToMove(), english);
    EXPECT_FALSE(entriesEnabled());
}

TEST_F(SlideMenuTest, TheSoundEntrySwitchesTheSoundAndOffersTheOppositeNext) {
    startAtMainMenu(true);
    open();
    QelPuzzleCustomButton* sound = menu().getSoundButton();
    // The entry shows what a tap would do, not the present state: with the sound on it offers to
    // disable it.
    ASSERT_EQ(parentImage(sound), "UI/Disable_sound.png");
    audio().clear();

    tap(sound);
    EXPECT_FALSE(game().getPlayMusic());
    EXPECT_EQ(parentImage(sound), "UI/Enable_sound.png");
    EXPECT_EQ(labelText(sound), QelPuzzleLocalisationManager::create()->getLocalizedString("kEnableSound"));
    // Switching off is silent and switching on below plays the click, so whether the click is
    // heard depends on the state after the switch. The recorder was cleared before the first tap
    // to leave these sounds alone in the list.
    EXPECT_TRUE(audio().playedFiles().empty());
    EXPECT_TRUE(sound->getUserInteractionEnable());

    tap(sound);
    EXPECT_TRUE(game().getPlayMusic());
    EXPECT_EQ(parentImage(sound), "UI/Disable_sound.png");
    EXPECT_EQ(audio().playedFiles(), std::vector<std::string>{"res/SoundFiles/CF_GenericClick.wav"});
}

TEST_F(SlideMenuTest, ShareWaitsForTheSheetBeforeItsEntryWorksAgain) {
    startAtMainMenu(true);
    // The sheet stays open until the test closes it, as the Java host's does: the desktop host's own
    // close, at once, is kept from the game.
    QelPuzzleHostCallbackRouter::getInstance().disconnect();
    open();
    QelPuzzleCustomButton* share = entryLabelled("kShare");
    ASSERT_NE(share, nullptr);
    host().clearRecordedCalls();
    tap(share);
    ASSERT_FALSE(host().getRecordedCalls().empty());
    EXPECT_EQ(host().getRecordedCalls().front().method, "nativeShareMessage");
    // The entry stays locked from the tap until the social manager's callback runs, which prevents
    // a second request while the sheet is open. A callback with false has to unlock it too.
    EXPECT_FALSE(share->getUserInteractionEnable());
    QelPuzzleSocialManager::create()->executeCallback(false);
    EXPECT_TRUE(share->getUserInteractionEnable());
}

TEST_F(SlideMenuTest, PopupEntriesOpenTheirPopupOverTheOpenMenu) {
    struct Case {
        const char* key;
        enumPopupTypes popup;
    };
    const Case cases[] = {{"kMoreApps", POPUP_MORE_APPS},
                          {"kRateApp", POPUP_RATE},
                          {"kHelp", POPUP_HELP},
                          {"kData_Settings_Title", POPUP_DATA_SETTINGS}};
    startAtMainMenu(true);
    open();
    // The cases share one open menu, so each popup has to leave it open and its entry usable, or
    // the next pass could not tap its own entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QelPuzzleCustomButton* entry = entryLabelled(c.key);
        ASSERT_NE(entry, nullptr);
        tap(entry);
        EXPECT_EQ(popups().getCurrentPopUpType(), c.popup);
        EXPECT_TRUE(scene().isSlideMenuVisible());
        // Gives the popup time to come in before it is removed, and the second wait lets it leave
        // before the type is expected to be POPUP_NONE.
        runFor(0.35);
        popups().removePopup(true);
        runFor(0.35);
        EXPECT_EQ(popups().getCurrentPopUpType(), POPUP_NONE);
        EXPECT_TRUE(entry->getUserInteractionEnable());
    }
}

TEST_F(SlideMenuTest, TheLanguageEntryClosesTheMenuBeforeTheLanguageScreenComesIn) {
    startAtMainMenu(true);
    open();
    tap(entryLabelled("kLangSelect"));
    // The scene type must stay unchanged at the tap and 0.1 s later, while the menu is still
    // closing. After 0.2 s the menu is gone and the type has switched, so the screen change waits
    // for the end of the slide.
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_MAIN_MENU);
    runFor(0.1);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_MAIN_MENU);
    runFor(0.1);
    EXPECT_FALSE(scene().isSlideMenuVisible());
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LANGUAGE);
    // The game stays paused here, because the new screen is still coming in.
    EXPECT_TRUE(game().getGamePaused());
    runFor(1.0);
    EXPECT_EQ(scene().getCurrentScene()->getSceneType(), SCENE_LANGUAGE);
    EXPECT_EQ(scene().getPreviousSceneType(), SCENE_MAIN_MENU);
}

}  // namespace
