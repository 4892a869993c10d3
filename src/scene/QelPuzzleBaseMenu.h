// The base of every full screen: how it enters and leaves, steps aside for the slide menu, closes
// that menu on a tap, and reports its type.
#pragma once

#include "engine/scene/Layer.h"
#include "src/base/QelPuzzleSceneTypes.h"
#include "src/ui/QelPuzzleTouchManager.h"

// A change of screen, seen from the screens: the leaving one's playDisappearTransitionAnimation()
// (the base pauses the game and stops observing the back key) plays its exit and ends with
// playUIDisappearAnimation(d), whose uiDisappearAnimationCompleted() has the scene add the next
// screen; the arriving one's playAppearTransitionAnimation() calls the scene's changeScene() (not for
// the first screen of a run), then the base (loadScene(), which builds the UI), plays its entry and
// ends with playUIAppearAnimation(d), whose uiAppearAnimationCompleted() observes the back key and
// makes the screen interactive. Screens are layers at the scene's origin. Main thread only.
class QelPuzzleBaseMenu : public engine::Layer, public QelPuzzleTouchManager {
public:
    // The screen steps aside by distance × kSlideOutFactor, then bounces back to × kSlideRestFactor.
    static constexpr double kSlideOutFactor = 1.2;
    static constexpr double kSlideRestFactor = 1.05;
    static constexpr float kSlideBounceTimeFactor = 0.5f;
    // After sliding back, the screen reports that it is in place this much later.
    static constexpr float kSlideBackSettleTime = 0.3f;
    // The scene closes the slide menu in this time when the screen is tapped.
    static constexpr float kSlideMenuCloseTime = 0.15f;

    ~QelPuzzleBaseMenu() override;

    // Leaves the stage if on it, then detaches from the parent with cleanup.
    virtual void removeScene();
    // Base body: loadScene(). Overrides call the scene's changeScene() first.
    virtual void playAppearTransitionAnimation();
    // Base body: the game paused and the back-key observer removed.
    virtual void playDisappearTransitionAnimation();
    virtual void handleGamePause() {}
    virtual void handleGameResume() {}
    virtual void handleApplicationEnterBackground() {}
    virtual void handleApplicationEnterForeground() {}
    // Moves left by 1.2 × distance in `duration`, back to 1.05 × distance in half of it, then
    // handleSlidemenuAppearCompleted().
    virtual void playSlidemenuAppearAnimation(float duration, float distance);
    // Moves to (0, 0) in `duration`, waits kSlideBackSettleTime, then handleSlidemenuDisppearCompleted().
    virtual void playSlidemenuDisppearAnimation(float duration);
    virtual void addUI() = 0;
    virtual void loadScene() { addUI(); }
    virtual void uiAppearAnimationCompleted() = 0;
    virtual void uiDisappearAnimationCompleted() = 0;
    // After `delay` seconds, uiAppearAnimationCompleted() / uiDisappearAnimationCompleted().
    virtual void playUIAppearAnimation(float delay);
    virtual void playUIDisappearAnimation(float delay);
    virtual void handleSlidemenuAppearCompleted() = 0;
    virtual void handleSlidemenuDisppearCompleted() = 0;

    // The whole visible area around the screen's anchor.
    engine::Rect getRect() override;
    // Not while the game is paused; otherwise closes an open slide menu and takes the touch.
    bool ccTouchBegin(engine::Touch* touch, engine::Node* node) override;

    virtual enumSceneTypes getSceneType() { return sceneType_; }
    virtual void setSceneType(enumSceneTypes type) { sceneType_ = type; }

protected:
    QelPuzzleBaseMenu() = default;
    // Called by each screen while it initialises: cascading opacity, the screen's touch listener,
    // interaction on.
    void initBaseClass();
    // The screen's back-key observer: registered by each screen when its entry ends, removed by the
    // base when it starts to leave (and when it goes).
    void addBackButtonObserver();
    void removeBackButtonObserver();
    // What the back key does on this screen.
    virtual void backButtonCallback(engine::Ref* object) { (void)object; }

private:
    enumSceneTypes sceneType_ = SCENE_LAUNCH;
};
