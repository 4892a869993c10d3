// The puzzle screen: back, side-menu and hint buttons over the stage in play; what follows a stage.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"
#include "src/progress/QelPuzzleHintCountView.h"
#include "src/scene/QelPuzzleBaseMenu.h"

class QelPuzzleCustomButton;
class QelPuzzleGameplayLayer;

// Screen type SCENE_GAMEPLAY. Keeps one gameplay layer for all the stages played in a row. The
// leave-the-puzzle popup goes through the popup manager and the upload after a stage through the
// cloud save, each found among the scene's children (nothing happens, logged, without them).
class QelPuzzleGameplayMenu : public QelPuzzleBaseMenu, public QelPuzzleHintCountView {
public:
    static constexpr int kButtonZ = 5;
    static constexpr int kGameplayLayerZ = 6;
    static constexpr std::uint8_t kStartOpacity = 76;
    static constexpr float kAppearFadeTime = 0.3f;
    static constexpr float kAppearDelay = 0.3f;
    static constexpr float kDisappearFadeTime = 0.24f;
    static constexpr float kDisappearDelay = 0.3f;
    static constexpr float kHintButtonScale = 0.6f;
    // With no hints left the hint button is drawn dimmed and a little faded, a spent look; it takes
    // taps as before.
    static constexpr std::uint8_t kHintOpacity = 255;
    static constexpr std::uint8_t kSpentHintOpacity = 215;
    static constexpr engine::Color3B kHintTint{255, 255, 255};
    static constexpr engine::Color3B kSpentHintTint{135, 135, 135};
    static constexpr float kSlideMenuOpenTime = 0.2f;

    // The screen, without buttons until it is loaded.
    static QelPuzzleGameplayMenu* create();

    void onExit() override;
    // The screen is the game manager's hint-count view from its entry until it starts to leave.
    void playAppearTransitionAnimation() override;
    void playDisappearTransitionAnimation() override;
    void handleGamePause() override {}
    void handleGameResume() override {}
    void handleApplicationEnterBackground() override {}
    void handleApplicationEnterForeground() override {}
    void playSlidemenuAppearAnimation(float duration, float distance) override;
    void addUI() override;
    void uiAppearAnimationCompleted() override;
    void uiDisappearAnimationCompleted() override;
    void handleSlidemenuAppearCompleted() override;
    void handleSlidemenuDisppearCompleted() override;

    bool slideMenuBtnAction(QelPuzzleCustomButton* button);
    bool backBtnAction(QelPuzzleCustomButton* button);
    // After a solved stage: the next stage in place, or back to the level menu; then the upload.
    void loadNextLevel();

    // --- hint button ----------------------------------------------------------------------------
    // Puts the hint button in its upper place (near the top right) or its lower one, making it on
    // first use.
    void addHintBtn(bool upper);
    bool hintBtnAction(QelPuzzleCustomButton* button);
    // The hint button's rectangle in either place, whether or not the button is there.
    engine::Rect getHintRect(bool upper);
    // Around the button's position; Rect::ZERO without a button.
    engine::Rect getCurrentHintRect();
    // The button's number and look follow the hint count.
    void updateHint() override;
    engine::Size getHintButtonSize() const { return hintButtonSize_; }

    virtual QelPuzzleCustomButton* getHintBtn() { return hintBtn_; }
    virtual QelPuzzleGameplayLayer* getGameplayLayer() { return gameplayLayer_; }
    QelPuzzleCustomButton* getBackButton() const { return backButton_; }
    QelPuzzleCustomButton* getSlideMenuButton() const { return slideMenuButton_; }

protected:
    QelPuzzleGameplayMenu();
    // What create() does after construction.
    void initMenu();
    // The stage layer addUI() adds.
    virtual QelPuzzleGameplayLayer* makeGameplayLayer();
    void backButtonCallback(engine::Ref* object) override;

private:
    engine::Vec2 hintCentre(bool upper);
    // The count on the hint button, and the spent look at none.
    void showHintCount();
    void showGameExitPopup();

    QelPuzzleCustomButton* backButton_ = nullptr;
    QelPuzzleCustomButton* slideMenuButton_ = nullptr;
    engine::Size hintButtonSize_;
    QelPuzzleCustomButton* hintBtn_ = nullptr;
    QelPuzzleGameplayLayer* gameplayLayer_ = nullptr;
};
