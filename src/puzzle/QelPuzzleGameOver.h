// The stage-complete screen: darkened play area, title, the stage number in a frame animation, next.
#pragma once

#include <cstddef>

#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}  // namespace engine

class QelPuzzleCustomButton;
class QelPuzzleGameplayMenu;
class QelPuzzleLayerColor;
class QelPuzzleTutorialOverlay;

// Added by the gameplay layer to the puzzle screen, which it finds as its parent. Swallows every
// touch meant for the play area. Pops in (0.3 s), plays its animation (0.1 s + 0.75 s), shows the
// next button (0.1 s); next starts the following stage and removes the screen (0.3 s fade). The
// animation's frames are the puzzle screen's, kept for the whole stay there, so that only the first
// stage-complete screen of a stay decodes them.
class QelPuzzleGameOver : public engine::Layer {
public:
    static constexpr const char* kFramePrefix = "Animation/StageComplete/StageComplete_Ani_";
    static constexpr int kFrameCount = 30;
    static constexpr float kFrameDelay = 0.025f;
    // A title longer than this many bytes is drawn at kLongTitleScale.
    static constexpr std::size_t kLongTitleBytes = 19;
    static constexpr float kLongTitleScale = 0.9f;
    static constexpr int kTutorialMessage = 11;

    // Builds the screen over `frames` (makeFrames()) and starts its appearance.
    static QelPuzzleGameOver* create(engine::Animation* frames);
    // The animation's frames, their images loading from now on.
    static engine::Animation* makeFrames();

    void addUI();
    // Runs the frame animation.
    void handleAppearAnimationCompleted();
    // Shows and enables the next button (and the tutorial's last message when due).
    void handleLevelCompleteAnimation();
    bool nextBtnAction(QelPuzzleCustomButton* button);
    // The tutorial's last message; ends tutorial mode.
    void showTutorial();
    // Hides the tutorial's last message.
    void removeTutorial();

    QelPuzzleCustomButton* getNextButton() const { return nextButton_; }
    engine::Node* getAnimationHolder() const { return animationHolder_; }

protected:
    QelPuzzleGameOver() = default;

private:
    QelPuzzleLayerColor* backgroundLayer_ = nullptr;
    QelPuzzleCustomButton* nextButton_ = nullptr;
    engine::Sprite* stageCompleteSprite_ = nullptr;
    engine::Node* animationHolder_ = nullptr;
    QelPuzzleTutorialOverlay* tutorialUI_ = nullptr;
    engine::RefPtr<engine::Animate> frames_;
};
