// The screen on which the player picks the game's language or goes back to the device's.
#pragma once

#include <array>
#include <string>

#include "src/menus/QelPuzzlePlainMenu.h"

class QelPuzzleCustomButton;

// Screen type SCENE_LANGUAGE, opened from the side menu. Five rows, one a language, the one in force
// marked; a tap on a row or on reset switches the language at once (texts reloaded, side menu laid
// out again). Close and the back key go to the main menu after a change, so that it is built in the
// new language, and back to the screen the player came from otherwise.
class QelPuzzleLanguage : public QelPuzzlePlainMenu {
public:
    static constexpr std::array<const char*, 5> kLanguageCodes = {"en", "es", "de", "fr", "sv"};
    // The rows' texts, in the order of kLanguageCodes.
    static constexpr std::array<const char*, 5> kDisplayNames = {"english", "español", "Deutsch", "français",
                                                                 "svenska"};
    static constexpr const char* kSelectedImage = "Language/lang_selected.png";
    static constexpr const char* kUnselectedImage = "Language/lang_unselected.png";

    // Where close and the back key lead.
    static enumSceneTypes closeTarget(bool languageChanged, enumSceneTypes previous);

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleLanguage* create();

    void addUI() override;
    // Marks the row of `code` (if any) instead of the current one, stores and loads the language and
    // lays the side menu out again; nothing when `code` is already the current one.
    void changeLanguage(const std::string& code);

    bool languageBtnAction(QelPuzzleCustomButton* button);
    // The device's language.
    bool resetBtnAction(QelPuzzleCustomButton* button);
    bool closeBtnAction(QelPuzzleCustomButton* button);

    // The reset button on / off.
    void enableBtns() override;
    void disableBtns() override;

    const std::string& getCurrentLanguageCode() const { return currentLanguageCode_; }
    bool getLanguageChanged() const { return languageChanged_; }
    QelPuzzleCustomButton* getResetButton() const { return resetButton_; }
    QelPuzzleCustomButton* getCloseButton() const { return closeButton_; }
    // The row of `code`, or null.
    QelPuzzleCustomButton* getLanguageRow(const std::string& code) const;

protected:
    void backButtonCallback(engine::Ref* object) override;

private:
    QelPuzzleLanguage();
    void leave();

    std::string currentLanguageCode_;
    bool languageChanged_ = false;
    QelPuzzleCustomButton* resetButton_ = nullptr;
    QelPuzzleCustomButton* closeButton_ = nullptr;
};
