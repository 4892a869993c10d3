// A backend without a window: a virtual clock, injected input and the last frame kept for inspection.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/Backend.h"
#include "engine/render/CommandList.h"

namespace engine {

// Deterministic: every frame advances time by exactly the frame step, whatever the wall clock does,
// and images decoded for a frame are there at the start of the next (TextureCache waits for its
// loader, as it does unless a real-time backend says otherwise). Real image and text metrics: the
// SDL media are installed where nothing else is.
class HeadlessBackend : public Backend {
public:
    struct Options {
        Size frameSize{640.0f, 1024.0f};
        double frameStep = 1.0 / 60.0;
    };

    HeadlessBackend();
    explicit HeadlessBackend(const Options& options);

    Size getFrameSize() const override { return frameSize_; }
    // Changing the size also tells the director (as a resized window would).
    void setFrameSize(const Size& pixels);

    // Queued until the next pollInput, in order. Touch positions are frame pixels.
    void injectTouch(TouchPhase phase, int id, const Vec2& framePixel);
    void injectKey(KeyCode key, bool pressed);
    // A wheel turn of `delta` notches (see EventMouse) with the pointer at `framePixel`.
    void injectMouseScroll(const Vec2& framePixel, float delta);

    void pollInput() override;
    void present(const CommandList& commands) override;
    double nextFrameDelta() override;

    double getFrameStep() const { return frameStep_; }
    // Virtual seconds handed out so far.
    double getElapsedTime() const { return elapsed_; }
    std::uint64_t getPresentedFrames() const { return presentedFrames_; }
    // A copy of the commands of the last presented frame (empty before the first).
    const CommandList& getLastCommandList() const { return lastCommands_; }

private:
    struct TouchInput {
        TouchPhase phase;
        int id;
        Vec2 framePixel;
    };
    struct KeyInput {
        KeyCode key;
        bool pressed;
    };
    struct MouseScrollInput {
        Vec2 framePixel;
        float delta;
    };

    Size frameSize_;
    double frameStep_;
    double elapsed_ = 0.0;
    std::uint64_t presentedFrames_ = 0;
    std::deque<std::variant<TouchInput, KeyInput, MouseScrollInput>> pending_;
    CommandList lastCommands_;
};

}  // namespace engine
