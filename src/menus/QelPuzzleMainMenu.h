// The home screen: the logo, the play button, the settings button and the cloud-save button.
#pragma once

#include "src/scene/QelPuzzleBaseMenu.h"

namespace engine {
class Sprite;
}

class QelPuzzleCustomButton;

// Screen type SCENE_MAIN_MENU. Play leads to the level menu, settings opens and closes the side menu,
// save starts the Facebook log-in through which progress is saved to and restored from the cloud. The
// back key does nothing here (two quick presses open the quit warning, which is the scene's). While
// the side menu is open, play and settings do not react; save still does.
class QelPuzzleMainMenu : public QelPuzzleBaseMenu {
public:
    static constexpr int kControlZ = 5;
    static constexpr float kSlideMenuOpenTime = 0.2f;
    static constexpr float kSlideMenuCloseTime = 0.15f;

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleMainMenu* create();

    void playAppearTransitionAnimation() override;
    void playDisappearTransitionAnimation() override;
    void playSlidemenuAppearAnimation(float duration, float distance) override;
    void addUI() override;
    // The paused flag and the single-touch guard are cleared and the back key is observed.
    void uiAppearAnimationCompleted() override;
    void uiDisappearAnimationCompleted() override;
    void handleSlidemenuAppearCompleted() override;
    void handleSlidemenuDisppearCompleted() override;

    bool playBtnAction(QelPuzzleCustomButton* button);
    bool settingsBtnAction(QelPuzzleCustomButton* button);
    bool saveBtnAction(QelPuzzleCustomButton* button);

    // Play and settings on / off.
    void enableBtns();
    void disableBtns();

    QelPuzzleCustomButton* getPlayBtn() const { return playBtn_; }
    QelPuzzleCustomButton* getSettingsBtn() const { return settingsBtn_; }
    QelPuzzleCustomButton* getSaveBtn() const { return saveBtn_; }
    engine::Sprite* getGameLogo() const { return gameLogo_; }

private:
    QelPuzzleMainMenu();

    QelPuzzleCustomButton* playBtn_ = nullptr;
    QelPuzzleCustomButton* settingsBtn_ = nullptr;
    QelPuzzleCustomButton* saveBtn_ = nullptr;
    engine::Sprite* gameLogo_ = nullptr;
};
