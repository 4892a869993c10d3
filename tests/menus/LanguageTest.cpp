// The language screen on a running scene: the marked row, changing and resetting the language, and
// where close and the back key lead.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleLanguage.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

namespace keys = QelPuzzleStoredKeys;

// closeTarget is static and takes all it needs as arguments, so this is a plain TEST with no scene
// behind it. Without a change the previous screen comes back unaltered; with one, the previous
// screen no longer matters and the main menu is the answer, even when the player came from the
// main menu itself.
TEST(LanguageCloseTargetTest, AChangeLeadsToTheMainMenuAndNoChangeBackToWhereThePlayerCameFrom) {
    struct Case {
        bool changed;
        enumSceneTypes previous;
        enumSceneTypes expected;
    };
    const Case cases[] = {
        {false, SCENE_STAGE_MENU, SCENE_STAGE_MENU},
        {false, SCENE_GAMEPLAY, SCENE_GAMEPLAY},
        {true, SCENE_STAGE_MENU, SCENE_MAIN_MENU},
        {true, SCENE_MAIN_MENU, SCENE_MAIN_MENU},
    };
    for (const Case& c : cases) {
        // Packs both inputs of a case into one number for the failure message: the last digit is
        // the change, the rest the previous scene. A scene type of value 4 with a change prints
        // 41.
        SCOPED_TRACE(static_cast<int>(c.previous) * 10 + c.changed);
        EXPECT_EQ(QelPuzzleLanguage::closeTarget(c.changed, c.previous), c.expected);
    }
}

class LanguageTest : public ScreenTest {
protected:
    // The language screen, reached from the level menu, on a device speaking `deviceLanguage`.
    void openFromLevelMenu(const std::string& deviceLanguage = "en") {
        // The device language and the stored flag are both set before start(), so the game finds
        // them in place when it comes up.
        engine::Application::getInstance().setCurrentLanguageCode(deviceLanguage);
        storeBool(keys::kNeedsTutorial, false);
        start();
        showFirstScreen();
        goTo(SCENE_LEVEL_MENU);
        goTo(SCENE_LANGUAGE);
        // ASSERT leaves only this helper, not the test that called it. The test runs on, and its
        // first call to screen() then throws.
        ASSERT_NE(dynamic_cast<QelPuzzleLanguage*>(scene().getCurrentScene()), nullptr);
    }
    // The screen on display, which must be the language screen (the test fails with an exception
    // otherwise).
    QelPuzzleLanguage& screen() {
        // A missing scene and a screen of another class both give null here, so one check covers
        // the two.
        auto* language = dynamic_cast<QelPuzzleLanguage*>(scene().getCurrentScene());
        if (language == nullptr) {
            throw std::logic_error("the screen on display is not the language screen");
        }
        return *language;
    }

    // The codes whose rows are marked.
    std::vector<std::string> markedRows() {
        // A marked row shows itself twice, by its picture and by white text. The two must agree
        // for each row, or the test fails naming the code. The result follows the order of
        // kLanguageCodes and is empty when no row is marked.
        std::vector<std::string> marked;
        for (const char* code : QelPuzzleLanguage::kLanguageCodes) {
            QelPuzzleCustomButton* row = screen().getLanguageRow(code);
            // The picture has to stay the row's first child. If something else comes first, the
            // cast gives null and the row counts as unmarked.
            const auto* image = dynamic_cast<const engine::Sprite*>(row->getChildren().front());
            const bool selectedImage = image != nullptr && image->getImageName() == QelPuzzleLanguage::kSelectedImage;
            const bool whiteText = row->getChildLabel(1)->getTextColor() == engine::Color4B(255, 255, 255, 255);
            EXPECT_EQ(selectedImage, whiteText) << code;
            if (selectedImage) {
                marked.emplace_back(code);
            }
        }
        return marked;
    }
    // Reads the stored code, which can differ from the language in force: after a reset on a
    // Japanese device this is "ja" while the game runs in English.
    std::string storedLanguage() { return QelPuzzleUserDefaultManager::create()->getStringForKey(keys::kLanguage); }
};

TEST_F(LanguageTest, RowsShowTheDisplayNamesWithTheLanguageInForceMarked) {
    openFromLevelMenu("sv");
    std::vector<std::string> names;
    for (const char* code : QelPuzzleLanguage::kLanguageCodes) {
        names.push_back(screen().getLanguageRow(code)->getChildLabel(1)->getString());
    }
    // Each name is written in its own language, so the list is the same whichever language is in
    // force. The order is that of kLanguageCodes.
    EXPECT_EQ(names, (std::vector<std::string>{"english", "español", "Deutsch", "français", "svenska"}));
    EXPECT_EQ(markedRows(), std::vector<std::string>{"sv"});
    EXPECT_FALSE(screen().getLanguageChanged());
}

TEST_F(LanguageTest, TappingTheMarkedRowChangesNothingAndCloseGoesBackWhereThePlayerCameFrom) {
    openFromLevelMenu();
    tap(screen().getLanguageRow("en"));
    EXPECT_FALSE(screen().getLanguageChanged());
    EXPECT_EQ(storedLanguage(), "");
    tap(screen().getCloseButton());
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_LEVEL_MENU);
}

TEST_F(LanguageTest, ALanguageTakesEffectAtOnceAndTheBackKeyThenGoesToTheMainMenu) {
    openFromLevelMenu();
    tap(screen().getLanguageRow("de"));
    EXPECT_TRUE(screen().getLanguageChanged());
    EXPECT_EQ(markedRows(), std::vector<std::string>{"de"});
    EXPECT_EQ(storedLanguage(), "de");
    EXPECT_EQ(QelPuzzleLocalisationManager::create()->getLanguageInForce(), "de");
    // This text lies outside the language screen, so it shows that the change reaches other menus
    // without a restart.
    EXPECT_EQ(QelPuzzleSlideMenu::create()->getEntryButtons().front()->getChildLabel(1)->getString(), "Mehr Apps");

    driver().keyTap(engine::KeyCode::Back);
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_MAIN_MENU);
    // The scene type is expected to change with the key press, but the scene on display is checked
    // only after time for the transition to finish.
    runFor(1.3);
    EXPECT_EQ(scene().getCurrentScene()->getSceneType(), SCENE_MAIN_MENU);
}

TEST_F(LanguageTest, ResetOnADeviceOfAnotherLanguageStoresItsCodeMarksNoRowAndShowsEnglish) {
    openFromLevelMenu("ja");
    // "ja" is not among the codes with a row, so nothing can be marked.
    EXPECT_TRUE(markedRows().empty());
    tap(screen().getLanguageRow("fr"));
    EXPECT_EQ(markedRows(), std::vector<std::string>{"fr"});

    tap(screen().getResetButton());
    EXPECT_EQ(storedLanguage(), "ja");
    EXPECT_TRUE(markedRows().empty());
    EXPECT_EQ(QelPuzzleLocalisationManager::create()->getLanguageInForce(), "en");
    EXPECT_EQ(QelPuzzleLocalisationManager::create()->getLocalizedString("kPlay"), "PLAY");
    // The reset does not undo the change: the player came from the level menu, yet close leads to
    // the main menu.
    tap(screen().getCloseButton());
    EXPECT_EQ(scene().getCurrentSceneType(), SCENE_MAIN_MENU);
}

}  // namespace
