// Text tables: English underneath the chosen language, escape formatting and the language choice.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/PreferenceStore.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleTextTable.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

// The texts are C++ literals, so each doubled backslash in the source is a single backslash in the
// string under test. The name only labels the case in the test output.
struct FormatCase {
    const char* name;
    const char* text;
    const char* shown;
};

class TextFormatting : public ::testing::TestWithParam<FormatCase> {};

// A backslash followed by n becomes one line break, and a backslash before something else, or at
// the very end, disappears without taking its neighbour along.
TEST_P(TextFormatting, TurnsBackslashNIntoLineBreaksAndDropsOtherBackslashes) {
    EXPECT_EQ(QelPuzzleTextTable::format(GetParam().text), GetParam().shown);
}

// DoubleBackslashBeforeN is the telling case: the characters are backslash, backslash, n. The
// first backslash is dropped without consuming the second, which then pairs with the n, so the
// result is one line break and not a plain n.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormatting,
    ::testing::Values(FormatCase{"LineBreak", "One.\\nTwo.", "One.\nTwo."},
                      FormatCase{"OtherEscapeDropped", "a\\\\b", "ab"},
                      FormatCase{"TwoLineBreaks", "\\n\\n", "\n\n"},
                      FormatCase{"DoubleBackslashBeforeN", "\\\\n", "\n"},
                      FormatCase{"TrailingBackslash", "end\\", "end"},
                      FormatCase{"NoEscapes", "no escapes", "no escapes"}, FormatCase{"Empty", "", ""},
                      FormatCase{"BackslashAfterN", "n\\", "n"}),
    QelPuzzleTestCaseName());

// Two merges of two entries each leave three keys, because kA is in both and the later value takes
// its place. kB survives a merge that doesn't mention it.
TEST(TextTable, LaterFilesReplaceAndAddKeysAndKeepTheRest) {
    QelPuzzleTextTable table;
    table.merge({{"kA", engine::Value("A en")}, {"kB", engine::Value("B en")}});
    table.merge({{"kA", engine::Value("A de")}, {"kC", engine::Value("C de")}});
    // find returns a pointer, null for an unknown key, so this assertion ends the test before the
    // next line could dereference null.
    ASSERT_NE(table.find("kA"), nullptr);
    EXPECT_EQ(*table.find("kA"), "A de");
    EXPECT_EQ(*table.find("kB"), "B en");
    EXPECT_EQ(*table.find("kC"), "C de");
    EXPECT_EQ(table.find("kD"), nullptr);
    EXPECT_EQ(table.size(), 3u);
}

class LocalisationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(QEL_GAME_TEST_DATA_DIR);
    }

    // The device language is set before create, so that a manager made by this call already sees
    // it when it picks its language.
    static QelPuzzleLocalisationManager* onDevice(const char* language) {
        engine::Application::getInstance().setCurrentLanguageCode(language);
        return QelPuzzleLocalisationManager::create();
    }
};

TEST_F(LocalisationTest, GermanDeviceReadsGermanWithEnglishForMissingKeys) {
    QelPuzzleLocalisationManager* texts = onDevice("de");
    EXPECT_EQ(texts->getLocalizedString("kGreeting"), "Hallo");
    EXPECT_EQ(texts->getLocalizedString("kTwoLines"), "Erster Satz.\nZweiter Satz.");
    EXPECT_EQ(texts->getLocalizedString("kEnglishOnly"), "Only in English");
    EXPECT_EQ(texts->getAppLanguage(), engine::LanguageType::German);
    EXPECT_EQ(texts->getCurrentLanguageCode(), "de");
}

TEST_F(LocalisationTest, StoredChoiceWinsOverTheDeviceLanguage) {
    // Stored before the manager is created, because the choice between stored and device language
    // is made then.
    QelPuzzlePreferenceStore::get().setString("language", "fr");
    QelPuzzleLocalisationManager* texts = onDevice("de");
    EXPECT_EQ(texts->getCurrentLanguageCode(), "fr");
    EXPECT_EQ(texts->getLocalizedString("kGreeting"), "Bonjour");
}

TEST_F(LocalisationTest, AStoredLanguageWithoutATextFileShowsEnglish) {
    // None of these may reach the French file. The second value would lead to it if pasted into a
    // path, and FR would if letter case were ignored; either would show as Bonjour.
    for (const char* stored : {"it", "../LocalizationFiles/strings-fr", "FR"}) {
        // The manager is a shared instance, so without this the second and third pass would get
        // the one made for the first value.
        QelPuzzleLocalisationManager::destroyInstance();
        QelPuzzlePreferenceStore::get().setString("language", stored);
        EXPECT_EQ(onDevice("en")->getLocalizedString("kGreeting"), "Hello") << stored;
    }
}

TEST_F(LocalisationTest, ChangingLanguageStoresItAtOnceAndLeavesNoOldTextsBehind) {
    QelPuzzleLocalisationManager* texts = onDevice("en");
    texts->setCurrentLanguageCode("fr");
    EXPECT_EQ(texts->getLocalizedString("kGreeting"), "Bonjour");
    // Reading through a reopened store shows that the choice is in the file and not just in
    // memory.
    EXPECT_EQ(reopenStoreFile()->getString("language"), "fr") << "flushed without waiting";

    texts->setCurrentLanguageCode("en");
    EXPECT_EQ(texts->getLocalizedString("kGreeting"), "Hello");
    // English has no such key, so nothing replaces the French text.
    EXPECT_EQ(texts->getLocalizedString("kFrenchOnly"), "Seulement en français");
}

TEST_F(LocalisationTest, TutorialTextsAndPopupTitlesAreLookedUpByKey) {
    QelPuzzleLocalisationManager* texts = onDevice("en");
    EXPECT_EQ(texts->getTutorialText(3), "Step three");
    EXPECT_EQ(texts->getPopuptitle(POPUP_EXIT_WARNING), "Quit?");
    EXPECT_EQ(texts->getPopuptitle(POPUP_GAME_EXIT), "Quit?");
    // A popup type without a title gives an empty string, unlike an unknown text key, which is
    // returned as the key itself.
    EXPECT_EQ(texts->getPopuptitle(POPUP_MORE_APPS), "");
    EXPECT_EQ(texts->getPopuptitle(POPUP_NONE), "");
}

TEST_F(LocalisationTest, AKeyNoFileHoldsReadsAsTheKey) {
    EXPECT_EQ(onDevice("en")->getLocalizedString("kNowhere"), "kNowhere");
}

// This test checks the game's real assets and doesn't use the fixture, so it sets the asset root
// by itself.
TEST(ShippedTexts, EveryLanguageLoadsOverEnglish) {
    engine::FileUtils::getInstance().setAssetRoot(QEL_ASSETS_DIR);
    for (const char* code : {"en", "es", "de", "fr", "sv"}) {
        EXPECT_FALSE(engine::FileUtils::getInstance()
                         .getValueMapFromFile(QelPuzzleLocalisationManager::textFilePath(code))
                         .empty())
            << code;
    }
    // FileUtils is shared by the whole process, so the root set above must not carry over into
    // later tests.
    engine::FileUtils::getInstance().reset();
}

}  // namespace
