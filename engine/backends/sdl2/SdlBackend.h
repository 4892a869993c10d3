// The desktop backend: an SDL2 window that paints the command list, turns mouse, touch and keys into
// engine input, and sleeps while nothing on screen can change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <SDL_touch.h>

#include "engine/backends/sdl2/FramePacer.h"
#include "engine/base/Types.h"
#include "engine/platform/Backend.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlCommandRenderer;

class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "QelPuzzle";
        // Requested frame in pixels; a window that would not fit the screen is shown scaled down,
        // the frame keeping this size.
        Size frameSize{540.0f, 960.0f};
        // How links leave the game: through the desktop's opener program, or through SDL_OpenURL
        // where there is no such program (the phone: SDL opens them with an intent).
        enum class LinkOpener { Program, Sdl };
        LinkOpener linkOpener = LinkOpener::Program;
        // Program the URL opener starts (looked up on PATH).
        std::string urlOpener = "xdg-open";
    };

    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Makes the window and renderer and installs the desktop audio engine, URL opener and message
    // box as the current services. False (logged) when no window can be made; nothing is installed then.
    bool open(const Options& options);
    bool isOpen() const { return window_ != nullptr; }

    // The language the system's user prefers first, as SDL reads it (the locale variables on the
    // desktop, the device's setting on the phone), as its two-letter code; empty when it names none.
    static std::string preferredLanguage();

    // The frame the director lays out for: the drawable size of a window shown at full size (more
    // than the window size on a high-DPI screen), the requested size of a window scaled to fit.
    Size getFrameSize() const override { return frameSize_; }

    // Sleeps until the next frame is due (the director's animation interval after the last one), or,
    // when the engine is idle, until input arrives or kIdleWakeMs pass; then delivers all input.
    void pollInput() override;
    // Paints and shows the frame only when it differs from the one on screen.
    void present(const CommandList& commands) override;
    // Wall-clock time since the last frame, at most kMaxFrameDelta; one frame interval after an idle sleep.
    double nextFrameDelta() override;
    bool wantsToQuit() const override { return quit_; }

    // Paints `commands` into the window and writes what the window shows as a PNG.
    bool saveWindowScreenshot(const CommandList& commands, const std::string& path);

    FramePacer& pacer() { return pacer_; }
    // SDL's id of the window; window events of other windows are ignored.
    std::uint32_t getWindowId() const;
    std::uint64_t getPaintedFrames() const { return paintedFrames_; }

    // While idle the loop still wakes this often to run tasks queued from other threads.
    static constexpr std::uint32_t kIdleWakeMs = 100;
    static constexpr double kMaxFrameDelta = 0.1;

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void setBackground(bool background);
    // Drops the mouse button and the fingers this backend tracks, before the application cancels
    // their gestures.
    void forgetFingers();
    Vec2 windowToFrame(float x, float y) const;
    int fingerIndex(SDL_FingerID finger, bool create);
    void paint(const CommandList& commands);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCommandRenderer> commandRenderer_;
    FramePacer pacer_;
    Size frameSize_;
    Size outputSize_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool sleptIdle_ = false;
    std::uint64_t lastFrameCounter_ = 0;
    std::uint64_t paintedFrames_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace engine
