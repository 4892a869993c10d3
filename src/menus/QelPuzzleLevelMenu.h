// The screen on which the player picks one of the twelve levels.
#pragma once

#include "engine/base/Types.h"
#include "src/menus/QelPuzzleListMenu.h"

namespace engine {
class Node;
}

// Screen type SCENE_LEVEL_MENU. A column of level buttons, level 1 at the top, each between two
// dividers with the level's stars; it opens centred on the level played last. Right after a level has
// been finished the newly unlocked level's button plays the unlock animation, and until it ends no
// button reacts (unless the list is moved and comes to rest).
class QelPuzzleLevelMenu : public QelPuzzleListMenu {
public:
    static constexpr int kNumberSize = 60;
    // Rows are this much taller (and wider) than a button.
    static constexpr float kRowFactor = 1.4f;
    // The list holds this many rows more than levels.
    static constexpr float kExtraRows = 1.15f;
    static constexpr const char* kUnlockAnimationPrefix = "Animation/LevelUnlock/Level_Unlock_Ani_";
    static constexpr int kUnlockFrames = 65;
    static constexpr float kUnlockFrameTime = 0.03f;
    static constexpr const char* kDividerImage = "LevelMenu/Divider.png";
    static constexpr const char* kStarImage = "LevelMenu/Star.png";

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleLevelMenu* create();

    void addUI() override;

    bool levelBtnAction(QelPuzzleCustomButton* button);

    void enableLevelBtns() { enableListButtons(); }
    void disableLevelBtns() { disableListButtons(); }
    // The level buttons by the list rule, and the back and side-menu buttons on.
    void enableAllBtn();
    // Every button off.
    void disableAllBtn();
    void loadLevelBtns();
    // A divider of 0.28 × the list width with `stars` stars, its left end at `position`; the stars run
    // rightwards from that end.
    engine::Node* createLeftLevelRateVeiw(const engine::Vec2& position, int stars);
    // The same with its right end at `position`, the stars running leftwards.
    engine::Node* createRightLevelRateVeiw(const engine::Vec2& position, int stars);

protected:
    bool isListItemUnlocked(int number) override;
    void showTutorialStep() override;

private:
    QelPuzzleLevelMenu();
    engine::Node* createLevelRateView(const engine::Vec2& position, int stars, bool rightEnd);
};
