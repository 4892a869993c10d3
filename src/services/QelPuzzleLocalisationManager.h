// Every text the player reads, by key, in the chosen language with English underneath.
#pragma once

#include <string>

#include "engine/platform/Application.h"
#include "src/base/QelPuzzlePopupTypes.h"
#include "src/services/QelPuzzleTextTable.h"

// Text files are "res/LocalizationFiles/strings-" + two-letter code + ".plist"; English ("en")
// holds every key and is always loaded first. The player's choice is the store's "language" key;
// empty means the device language. Main thread only.
class QelPuzzleLocalisationManager {
public:
    // The one manager; the first call records the device language and loads the table.
    static QelPuzzleLocalisationManager* create();
    // Forgets the manager (tests start clean with this).
    static void destroyInstance();
    virtual ~QelPuzzleLocalisationManager() = default;

    // The formatted text of `key`; a key no loaded file holds gives the key itself (logged).
    std::string getLocalizedString(const std::string& key);
    // The formatting step alone (see QelPuzzleTextTable::format).
    std::string getFormatedString(const std::string& text);
    // The stored choice when there is one, else the device's code.
    std::string getCurrentLanguageCode();
    // Stores the choice and flushes the store at once, then reloads English and `code` over it.
    // Screens already built keep their texts until they are rebuilt.
    void setCurrentLanguageCode(const std::string& code);
    // "kTutorial_" + step.
    std::string getTutorialText(int step);
    // The popup's title, or "" for a popup without one.
    std::string getPopuptitle(enumPopupTypes type);
    // The device language when the manager was made.
    engine::LanguageType getAppLanguage() const { return appLanguage_; }
    // The code whose texts are shown over English: the last one loaded, "en" where it had no file.
    const std::string& getLanguageInForce() const { return languageInForce_; }

    static std::string textFilePath(const std::string& code);

private:
    QelPuzzleLocalisationManager();
    // Merges the file of `code` over the table; a code without a file loads English instead.
    void loadLanguage(const std::string& code);

    QelPuzzleTextTable texts_;
    engine::LanguageType appLanguage_;
    std::string languageInForce_;
};
