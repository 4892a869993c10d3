// The application delegate: display set-up at launch, then the one scene; background and foreground.
#pragma once

#include "engine/platform/ApplicationDelegate.h"

// Holds no state. The backend has made the view (the window, or the headless frame) before launch.
class QelPuzzleAppDelegate : public engine::ApplicationDelegate {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;
    // Taken when no view could be made.
    static constexpr float kFallbackFrameHeight = 1024.0f;

    // 8 bits per colour and alpha, 24 depth, 8 stencil, no multisampling.
    engine::ContextAttributes initGLContextAttrs() override;
    // Design resolution, image folder and content scale, search paths, then runs the scene and
    // starts its splash. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses sound, tells the scene, then writes pending preference changes
    // to disk at once: the deferred flush cannot run while the loop is stopped, and a phone may
    // kill the app in the background.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
