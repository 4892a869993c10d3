// Loading the text tables and the language choice.
#include "src/services/QelPuzzleLocalisationManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

// Keeps one text table in which the chosen language lies over English. Both construction and a
// language change load "en" first and the chosen code second, so a key missing from the second
// file still finds its English text. Lookups read only this merged table, while the stored choice
// and the language actually in force are tracked separately and can differ.
QelPuzzleLocalisationManager* instance = nullptr;

// The stored choice is outside input that becomes part of a path: only two-letter codes name files.
bool isLanguageCode(const std::string& code) {
    // Only lowercase ASCII letters pass: "de" is accepted, "DE" and "en-GB" are not.
    const auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

}  // namespace

QelPuzzleLocalisationManager* QelPuzzleLocalisationManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleLocalisationManager();
    }
    return instance;
}

void QelPuzzleLocalisationManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

QelPuzzleLocalisationManager::QelPuzzleLocalisationManager()
    : appLanguage_(engine::Application::getInstance().getCurrentLanguage()) {
    loadLanguage("en");
    const std::string code = getCurrentLanguageCode();
    // English is already in the table at this point, so a second load is needed only for another
    // language.
    if (code != "en") {
        loadLanguage(code);
    }
}

std::string QelPuzzleLocalisationManager::textFilePath(const std::string& code) {
    return "res/LocalizationFiles/strings-" + code + ".plist";
}

void QelPuzzleLocalisationManager::loadLanguage(const std::string& code) {
    // Set first as if the load will work, then put back to "en" when the code is malformed or has
    // no file.
    languageInForce_ = code;
    // The order matters: the code's form is checked before a path is built from it, so a stored
    // "../x" never reaches the file system.
    if (!isLanguageCode(code) || !engine::FileUtils::getInstance().isFileExist(textFilePath(code))) {
        engine::Log::format("No text file for language \"%s\"; using English", code.c_str());
        languageInForce_ = "en";
    }
    // Merging keeps the keys the new file lacks. With "a" and "b" from English and only "a" in the
    // new file, "b" stays English.
    texts_.merge(engine::FileUtils::getInstance().getValueMapFromFile(textFilePath(languageInForce_)));
}

std::string QelPuzzleLocalisationManager::getLocalizedString(const std::string& key) {
    const std::string* text = texts_.find(key);
    // Returning the key keeps a missing text visible on screen and lets the caller go on without
    // an error check.
    if (text == nullptr) {
        engine::Log::format("No text for key \"%s\"", key.c_str());
        return key;
    }
    return QelPuzzleTextTable::format(*text);
}

std::string QelPuzzleLocalisationManager::getFormatedString(const std::string& text) {
    return QelPuzzleTextTable::format(text);
}

// Returns the stored code as it is, even if it has no text file. getLanguageInForce() tells which
// texts are really shown.
std::string QelPuzzleLocalisationManager::getCurrentLanguageCode() {
    std::string stored = QelPuzzlePreferenceStore::get().getString(QelPuzzleStoredKeys::kLanguage);
    if (!stored.empty()) {
        return stored;
    }
    return engine::Application::getInstance().getCurrentLanguageCode();
}

void QelPuzzleLocalisationManager::setCurrentLanguageCode(const std::string& code) {
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    // The code is stored before it is checked, so one without a file stays the stored choice while
    // the texts fall back to English.
    store.setString(QelPuzzleStoredKeys::kLanguage, code);
    store.flush();
    // English first again, so that no text of the previous language survives where English has one.
    loadLanguage("en");
    loadLanguage(code);
}

std::string QelPuzzleLocalisationManager::getTutorialText(int step) {
    return getLocalizedString("kTutorial_" + NumToString(step));
}

std::string QelPuzzleLocalisationManager::getPopuptitle(enumPopupTypes type) {
    switch (type) {
        case POPUP_RATE:
            return getLocalizedString("kRate_Title");
        case POPUP_HELP:
            return getLocalizedString("kHelp_Title");
        // Leaving the game and the exit warning share one title.
        case POPUP_GAME_EXIT:
        case POPUP_EXIT_WARNING:
            return getLocalizedString("kExit_Title");
        case POPUP_PROGRESS_RESTORED:
            return getLocalizedString("kProgress_Restore_Title");
        case POPUP_HINTS_EARNED:
            return getLocalizedString("kHints_Earned_Title");
        case POPUP_DATA_SETTINGS:
            return getLocalizedString("kData_Settings_Title");
        case POPUP_NETWORK_ERROR:
            return getLocalizedString("kNetwork_Title");
        default:
            return {};
    }
}
