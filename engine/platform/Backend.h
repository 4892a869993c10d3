// What a platform backend implements: frame size, input, presenting a frame, and the clock.
#pragma once

#include "engine/base/Types.h"

namespace engine {

class CommandList;

// A backend implements the five functions below and nothing else; the frame loop that calls them
// lives once, here. Input goes straight into the engine: touches in frame pixels to
// EventDispatcher::dispatchTouch, keys to dispatchKey (Escape as KeyCode::Back), losing and regaining
// the foreground to Application::enterBackground / enterForeground, losing input focus to
// Application::loseFocus (which cancel the fingers that are down), a close request to Director::end.
class Backend {
public:
    virtual ~Backend() = default;

    // The drawable area in pixels (y down, origin top-left).
    virtual Size getFrameSize() const = 0;
    // Delivers every input event that arrived since the last call.
    virtual void pollInput() = 0;
    // Shows the frame just recorded.
    virtual void present(const CommandList& commands) = 0;
    // Seconds to advance the next frame by: real elapsed time for a window, a fixed step when
    // headless. Nothing else in the engine reads a clock.
    virtual double nextFrameDelta() = 0;
    // Whether the loop should leave (window closed); the director's end() is checked as well.
    virtual bool wantsToQuit() const { return false; }

    // Hands the frame size to the director (call before launching the app).
    void applyFrameSize() const;
    // One turn of the loop: poll input, draw one frame, present it.
    void stepFrame();
    // Steps frames until the director has ended or the backend wants to quit.
    void runUntilEnd();
};

}  // namespace engine
