// The puzzle screen: back, side-menu and hint buttons over the stage in play; what follows a stage.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"
#include "src/progress/QelPuzzleHintCountView.h"
#include "src/scene/QelPuzzleBaseMenu.h"

class QelPuzzleCustomButton;
class QelPuzzleGameplayLayer;

// Screen type SCENE_GAMEPLAY. Keeps one gameplay layer for all the stages played in a row, and the
// images those stages and their stage-complete screens show, so that a stay decodes each only once;
// they go when the screen starts to leave, before the next screen loads its own (and the frames of
// the stage-complete animation, the biggest of them, whenever a popup comes up). The
// leave-the-puzzle popup goes through the popup manager, and the upload after a stage through the
// cloud save, found among the scene's children (nothing happens, logged, without it).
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
    // taps as before. Not while a tutorial step offers its free hint (QelPuzzleGameplayLayer::
    // tutorialAsksForHint): then it keeps the full look, and at no hints goes without its badge.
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
    // A popup over the screen (or the app in the background) costs the stage-complete frames: the
    // budget cannot hold both; the next stage-complete screen decodes them again.
    void handleGamePause() override { stageCompleteFrames_ = nullptr; }
    void handleGameResume() override {}
    void handleApplicationEnterBackground() override { stageCompleteFrames_ = nullptr; }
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

    // --- images kept for the stay ---------------------------------------------------------------
    // The stage-complete animation's frames, made (their images loading) on first use.
    engine::Animation* getStageCompleteFrames();
    // Keeps the images the screen shows now (the solved stage and its stage-complete screen) for
    // the stages that follow; called as the stage-complete screen leaves.
    void keepStageImages();

    // --- hint button ----------------------------------------------------------------------------
    // Puts the hint button in its upper place (near the top right) or its lower one, making it on
    // first use.
    void addHintBtn(bool upper);
    bool hintBtnAction(QelPuzzleCustomButton* button);
    // The hint button's rectangle in either place, whether or not the button is there.
    engine::Rect getHintRect(bool upper);
    // Around the button's position; Rect::ZERO without a button.
    engine::Rect getCurrentHintRect();
    // The button's number and look follow the hint count and whether a tutorial step offers a hint.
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
    // The count on the hint button, and the spent look at none (see kSpentHintOpacity).
    void showHintCount();
    void showGameExitPopup();
    void collectImages(engine::Node* node);
    // Frees what the stay kept (whatever is still shown stays, held by its sprite).
    void releaseKeptImages();

    QelPuzzleCustomButton* backButton_ = nullptr;
    QelPuzzleCustomButton* slideMenuButton_ = nullptr;
    engine::Size hintButtonSize_;
    QelPuzzleCustomButton* hintBtn_ = nullptr;
    QelPuzzleGameplayLayer* gameplayLayer_ = nullptr;
    engine::RefPtr<engine::Animation> stageCompleteFrames_;
    std::vector<engine::TexturePtr> keptImages_;  // no two alike
};
