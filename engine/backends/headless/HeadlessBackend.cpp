// Headless backend: fixed time steps and queued input.
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/backends/sdlmedia/SdlMedia.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

// Runs the engine without a window by answering its requests for input, time and output from
// memory. Injected events wait in one shared queue, which keeps their order across touches, keys
// and scrolling, until pollInput dispatches them. Time comes from a fixed step, and present keeps
// a copy of the last command list for later inspection.
HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(const Options& options)
    : frameSize_(options.frameSize), frameStep_(options.frameStep) {
    SdlMedia::install();
    // The negated test catches NaN as well as zero and negative steps.
    if (!(frameStep_ > 0.0)) {
        Log::format("HeadlessBackend: frame step %g is not positive, using 1/60 s", frameStep_);
        frameStep_ = 1.0 / 60.0;
    }
}

void HeadlessBackend::setFrameSize(const Size& pixels) {
    // Stored first, so getFrameSize already gives the new size when applyFrameSize runs.
    frameSize_ = pixels;
    applyFrameSize();
}

void HeadlessBackend::injectTouch(TouchPhase phase, int id, const Vec2& framePixel) {
    pending_.emplace_back(TouchInput{phase, id, framePixel});
}

void HeadlessBackend::injectKey(KeyCode key, bool pressed) {
    pending_.emplace_back(KeyInput{key, pressed});
}

void HeadlessBackend::injectMouseScroll(const Vec2& framePixel, float delta) {
    pending_.emplace_back(MouseScrollInput{framePixel, delta});
}

void HeadlessBackend::pollInput() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Listeners may inject more input while this runs; it is delivered in the same poll, in order.
    while (!pending_.empty()) {
        // Copied because pop_front destroys the queued element. Removing it before the dispatch
        // also keeps a nested poll from delivering it twice.
        const auto input = pending_.front();
        pending_.pop_front();
        if (const auto* touch = std::get_if<TouchInput>(&input)) {
            dispatcher->dispatchTouch(touch->phase, touch->id, touch->framePixel);
        } else if (const auto* key = std::get_if<KeyInput>(&input)) {
            dispatcher->dispatchKey(key->key, key->pressed);
        } else {
            const auto& scroll = std::get<MouseScrollInput>(input);
            dispatcher->dispatchMouseScroll(scroll.framePixel, scroll.delta);
        }
    }
}

void HeadlessBackend::present(const CommandList& commands) {
    lastCommands_ = commands;
    ++presentedFrames_;
}

double HeadlessBackend::nextFrameDelta() {
    // The total already includes the step being returned, so it reads one step after the first
    // call.
    elapsed_ += frameStep_;
    return frameStep_;
}

}  // namespace engine
