// The base of every full screen: what the scene calls on the screen on display and on the arriving one.
#pragma once

#include "engine/scene/Layer.h"
#include "src/scene/QelPuzzleSceneTypes.h"

// The scene drives a change of screen with these calls and routes pause, resume, background,
// foreground and the slide menu's side step to the screen on display. Screens are layers at the
// scene's origin and report their own type.
class QelPuzzleBaseMenu : public engine::Layer {
public:
    // Makes the screen leave the stage if it is on it, then detaches it from its parent with cleanup.
    virtual void removeScene() = 0;
    // The arriving screen: calls the scene's changeScene() (except for the first screen of a run),
    // builds its content and plays its entry.
    virtual void playAppearTransitionAnimation() = 0;
    // The leaving screen: pauses the game, stops observing the back key, plays its exit and then has
    // the scene add the next screen.
    virtual void playDisappearTransitionAnimation() = 0;

    virtual void handleGamePause() = 0;
    virtual void handleGameResume() = 0;
    virtual void handleApplicationEnterBackground() = 0;
    virtual void handleApplicationEnterForeground() = 0;

    // Steps aside by `distance` points while the slide menu opens, and back when it closes.
    virtual void playSlidemenuAppearAnimation(float duration, float distance) = 0;
    virtual void playSlidemenuDisppearAnimation(float duration) = 0;

    virtual enumSceneTypes getSceneType() { return sceneType_; }
    virtual void setSceneType(enumSceneTypes type) { sceneType_ = type; }

private:
    enumSceneTypes sceneType_ = SCENE_LAUNCH;
};
