// Window, input and pacing of the desktop backend.
#include "engine/backends/sdl2/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/backends/sdl2/Screenshot.h"
#include "engine/backends/sdl2/SdlCommandRenderer.h"
#include "engine/backends/sdl2/SdlMessageBox.h"
#include "engine/backends/sdl2/SdlMixerAudioEngine.h"
#include "engine/backends/sdl2/SdlUrlOpener.h"
#include "engine/backends/sdl2/XdgUrlOpener.h"
#include "engine/backends/sdlmedia/SdlMedia.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Share of the usable screen a window may take before it is shown scaled down.
constexpr double kScreenShare = 0.92;

std::optional<KeyCode> keyFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Back;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Enter;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_LEFT: return KeyCode::Left;
        case SDL_SCANCODE_RIGHT: return KeyCode::Right;
        case SDL_SCANCODE_UP: return KeyCode::Up;
        case SDL_SCANCODE_DOWN: return KeyCode::Down;
        case SDL_SCANCODE_MENU:
        case SDL_SCANCODE_APPLICATION: return KeyCode::Menu;
        default: return std::nullopt;
    }
}

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// glibc gives blocks of more than 128 KB (a decoded image, a texture) mappings of their own: each
// page faults when first touched and freeing one unmaps it, which stops every thread of the process
// for its TLB. An image made or freed in a frame then costs milliseconds of the main thread; blocks
// up to 64 MB stay in the heap instead, and freed memory is reused rather than handed back.
void keepLargeBlocksInTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace

SdlBackend::SdlBackend() {
    // A request in flight must be answered promptly even on a still screen, and an image being
    // decoded shown as soon as it is there.
    pacer_.addBusyCheck([] { return Services::hasPendingResponses(); });
    pacer_.addBusyCheck([] { return TextureCache::getInstance().hasPendingLoads(); });
}

SdlBackend::~SdlBackend() {
    if (window_ == nullptr) {
        return;
    }
    Services::reset();
    TextureCache::getInstance().setWaitsForLoads(true);
    commandRenderer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::open(const Options& options) {
    if (window_ != nullptr) {
        return true;
    }
    keepLargeBlocksInTheHeap();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::format("Window: no video (%s)", SDL_GetError());
        return false;
    }
    const double frameW = std::max(1.0f, options.frameSize.width);
    const double frameH = std::max(1.0f, options.frameSize.height);
    double scale = 1.0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0, usable.w * kScreenShare / frameW, usable.h * kScreenShare / frameH});
    }
    const int windowW = std::max(1, static_cast<int>(std::lround(frameW * scale)));
    const int windowH = std::max(1, static_cast<int>(std::lround(frameH * scale)));
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (renderer_ == nullptr) {
        Log::format("Window: cannot make a %d x %d window (%s)", windowW, windowH, SDL_GetError());
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int outputW = windowW;
    int outputH = windowH;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    outputSize_ = Size(static_cast<float>(outputW), static_cast<float>(outputH));
    frameSize_ = scale < 1.0 ? Size(static_cast<float>(frameW), static_cast<float>(frameH)) : outputSize_;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::format("Window: %d x %d for a %d x %d frame, %d x %d pixels drawn, renderer %s", windowW, windowH,
                static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height), outputW, outputH,
                info.name != nullptr ? info.name : "unknown");
    commandRenderer_ = std::make_unique<SdlCommandRenderer>(renderer_, SdlTextureCache::EnginePixels::Release);
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    SdlMedia::install();
    // Frames never wait for the loader: an image shows in the first frame after it is decoded.
    TextureCache::getInstance().setWaitsForLoads(false);

    // Finger distances are physical: the density is that of the frame as the display shows it, so a
    // frame scaled down to fit the screen has proportionally more pixels per inch.
    float displayDpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &displayDpi, nullptr, nullptr) == 0 &&
        displayDpi > 0.0f) {
        Application::getInstance().setScreenDpi(displayDpi * frameSize_.width / static_cast<float>(windowW));
    }

    Services::setAudioEngine(std::make_unique<SdlMixerAudioEngine>(
        [](const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); }));
    if (options.linkOpener == Options::LinkOpener::Sdl) {
        Services::setUrlOpener(std::make_unique<SdlUrlOpener>());
    } else {
        Services::setUrlOpener(std::make_unique<XdgUrlOpener>(options.urlOpener));
    }
    Services::setMessageBox(std::make_unique<SdlMessageBox>(window_));
    return true;
}

std::string SdlBackend::preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return {};
    }
    const std::string language = locales[0].language != nullptr ? locales[0].language : "";
    SDL_free(locales);
    return language;
}

Vec2 SdlBackend::windowToFrame(float x, float y) const {
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    return {x * frameSize_.width / static_cast<float>(std::max(1, windowW)),
            y * frameSize_.height / static_cast<float>(std::max(1, windowH))};
}

int SdlBackend::fingerIndex(SDL_FingerID finger, bool create) {
    if (const auto found = fingers_.find(finger); found != fingers_.end()) {
        return found->second;
    }
    if (!create) {
        return -1;
    }
    // Finger 0 is the mouse; real fingers count up from 1 and are never reused within a run.
    return fingers_[finger] = nextFinger_++;
}

void SdlBackend::setBackground(bool background) {
    if (background == background_) {
        return;
    }
    background_ = background;
    if (background) {
        forgetFingers();
        Application::getInstance().enterBackground();
    } else {
        pacer_.invalidate();
        Application::getInstance().enterForeground();
    }
}

void SdlBackend::forgetFingers() {
    // The application cancels the gestures; what is still down here will not be heard of again.
    mouseDown_ = false;
    fingers_.clear();
}

std::uint32_t SdlBackend::getWindowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void SdlBackend::handleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != getWindowId()) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setBackground(false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            forgetFingers();
            Application::getInstance().loseFocus();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            outputSize_ = Size(static_cast<float>(w), static_cast<float>(h));
            pacer_.invalidate();
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED: pacer_.invalidate(); break;
        default: break;
    }
}

void SdlBackend::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: setBackground(true); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
        case SDL_RENDER_DEVICE_RESET:
            // The device lost every texture: start the caches afresh (the images are decoded again).
            commandRenderer_ = std::make_unique<SdlCommandRenderer>(renderer_, SdlTextureCache::EnginePixels::Release);
            pacer_.invalidate();
            break;
        case SDL_RENDER_TARGETS_RESET: pacer_.invalidate(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                dispatcher().dispatchTouch(TouchPhase::Began, 0,
                                           windowToFrame(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatcher().dispatchTouch(TouchPhase::Moved, 0,
                                           windowToFrame(static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_ && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = false;
                dispatcher().dispatchTouch(TouchPhase::Ended, 0,
                                           windowToFrame(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL counts a turn away from the user as positive; the engine counts scrolling down.
                const float notches =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.preciseY : -event.wheel.preciseY;
                if (notches != 0.0f) {
                    dispatcher().dispatchMouseScroll(windowToFrame(static_cast<float>(event.wheel.mouseX),
                                                                   static_cast<float>(event.wheel.mouseY)),
                                                     notches);
                    // The frame after a turn is painted without comparing it with the last one.
                    pacer_.invalidate();
                }
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = fingerIndex(event.tfinger.fingerId, down);
            if (id < 0) {
                break;
            }
            const Vec2 at(event.tfinger.x * frameSize_.width, event.tfinger.y * frameSize_.height);
            const TouchPhase phase = down ? TouchPhase::Began
                                          : (event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
            dispatcher().dispatchTouch(phase, id, at);
            if (event.type == SDL_FINGERUP) {
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0) {
                if (const auto key = keyFor(event.key.keysym.scancode)) {
                    dispatcher().dispatchKey(*key, event.type == SDL_KEYDOWN);
                }
            }
            break;
        default: break;
    }
}

void SdlBackend::pollInput() {
    SDL_Event event;
    const Director& director = *Director::getInstance();
    if (!director.isAnimating() || pacer_.isIdle(director)) {
        sleptIdle_ = true;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kIdleWakeMs)) != 0) {
            handleEvent(event);
        }
    } else {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const auto due = lastFrameCounter_ + static_cast<std::uint64_t>(director.getAnimationInterval() * frequency);
        for (;;) {
            const std::uint64_t now = SDL_GetPerformanceCounter();
            const int waitMs = now >= due ? 0 : static_cast<int>(static_cast<double>(due - now) * 1000.0 / frequency);
            if (waitMs <= 0) {
                break;
            }
            if (SDL_WaitEventTimeout(&event, waitMs) != 0) {
                handleEvent(event);
            }
        }
    }
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
}

double SdlBackend::nextFrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed =
        static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrameCounter_ = now;
    // After a sleep nothing was moving, so the time slept must not leap an animation that input just
    // started; a stall (a dragged window) is capped for the same reason.
    const double delta = sleptIdle_ ? Director::getInstance()->getAnimationInterval() : elapsed;
    sleptIdle_ = false;
    return std::clamp(delta, 0.0, kMaxFrameDelta);
}

void SdlBackend::paint(const CommandList& commands) {
    commandRenderer_->render(commands, worldToOutput(*Director::getInstance(), outputSize_));
}

void SdlBackend::present(const CommandList& commands) {
    if (renderer_ == nullptr || !pacer_.frameChanged(commands)) {
        return;
    }
    paint(commands);
    SDL_RenderPresent(renderer_);
    ++paintedFrames_;
    // An image whose pixels were still on their way is painted when they are: the commands alone
    // would not show that the picture changed.
    if (commandRenderer_->textures().missedPixels()) {
        pacer_.invalidate();
    }
}

bool SdlBackend::saveWindowScreenshot(const CommandList& commands, const std::string& path) {
    if (renderer_ == nullptr) {
        return false;
    }
    paint(commands);
    const int w = static_cast<int>(outputSize_.width);
    const int h = static_cast<int>(outputSize_.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr &&
                       SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                            surface->pitch) == 0 &&
                       IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::format("Window: cannot save a screenshot to %s (%s)", path.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer_);
    pacer_.invalidate();
    return saved;
}

}  // namespace engine
