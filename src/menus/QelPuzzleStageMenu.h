// The screen on which the player picks a stage of the level chosen on the level menu.
#pragma once

#include "src/menus/QelPuzzleListMenu.h"

// Screen type SCENE_STAGE_MENU. A title with the level number over a grid of stage buttons (stage 1
// at the top left, rows filled left to right, buttons drawn at kButtonScale inside cells of the
// unscaled button size); it opens centred on the stage of this level played last.
class QelPuzzleStageMenu : public QelPuzzleListMenu {
public:
    static constexpr int kNumberSize = 47;
    static constexpr float kButtonScale = 0.7f;
    static constexpr const char* kTitleFont = "Roboto-Thin.ttf";
    static constexpr float kTitleSize = 40.0f;
    static constexpr int kTitleColor = 0xEACD80;

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleStageMenu* create();

    // Unlike the other menus, always replaces the screen before it.
    void playAppearTransitionAnimation() override;
    void addUI() override;

    bool stageBtnAction(QelPuzzleCustomButton* button);

    void enableStageBtns() { enableListButtons(); }
    void disableStageBtns() { disableListButtons(); }
    void loadStageBtns();

protected:
    bool isListItemUnlocked(int number) override;
    void showTutorialStep() override;

private:
    QelPuzzleStageMenu();
};
