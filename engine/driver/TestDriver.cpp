// Test driver over the headless backend.
#include "engine/driver/TestDriver.h"

#include <cmath>

#include "engine/driver/NodeSelector.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// Turns touches, wheel turns, keys and waits into calls on a headless backend. Listeners hear an
// input inside the call that injects it, because the backend is polled straight after, while time
// moves only through advanceFrames. Tap, drag and keyTap chain these single steps and end with a
// frame, so the scene has reacted when they return. lastFingerPositions_ links the touch calls: it
// supplies the point for a cancel or a lift that names none.
TestDriver::TestDriver(const HeadlessBackend::Options& options) : backend_(options) {
    backend_.applyFrameSize();
}

void TestDriver::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        backend_.stepFrame();
    }
}

int TestDriver::framesFor(double seconds, double frameStep) {
    // Written as a negated comparison so that NaN also gives 0 frames instead of reaching the cast
    // to int. A partial frame counts whole: 0.02 s at 1/60 s is 1.2, hence 2 frames.
    if (!(seconds > 0.0)) {
        return 0;
    }
    // The small allowance keeps 0.3 / (1/60) = 18.000000000000004 at 18 frames.
    return static_cast<int>(std::ceil(seconds / frameStep - 1e-6));
}

void TestDriver::advanceSeconds(double seconds) {
    advanceFrames(framesFor(seconds, backend_.getFrameStep()));
}

void TestDriver::injectTouch(TouchPhase phase, const Vec2& world, int id) {
    backend_.injectTouch(phase, id, Director::getInstance()->worldToFramePixel(world));
    backend_.pollInput();
    // Ended and Cancelled drop the entry, so a finger already released is not lifted again by
    // liftEveryFinger.
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        lastFingerPositions_[id] = world;
    } else {
        lastFingerPositions_.erase(id);
    }
}

void TestDriver::touchDown(const Vec2& world, int id) {
    injectTouch(TouchPhase::Began, world, id);
}

void TestDriver::touchMove(const Vec2& world, int id) {
    injectTouch(TouchPhase::Moved, world, id);
}

void TestDriver::touchUp(const Vec2& world, int id) {
    injectTouch(TouchPhase::Ended, world, id);
}

void TestDriver::touchCancel(int id) {
    const auto last = lastFingerPositions_.find(id);
    // An id with no stored position is still sent, at Vec2::ZERO; the dispatcher ignores fingers
    // that are not down.
    injectTouch(TouchPhase::Cancelled, last != lastFingerPositions_.end() ? last->second : Vec2::ZERO, id);
}

void TestDriver::liftEveryFinger() {
    if (lastFingerPositions_.empty()) {
        return;
    }
    // Lifting erases the entry: lift from a copy.
    const std::map<int, Vec2> down = lastFingerPositions_;
    // Fingers go up in ascending id order, all before the single frame below.
    for (const auto& [id, world] : down) {
        touchUp(world, id);
    }
    advanceFrames(1);
}

void TestDriver::tap(const Vec2& world) {
    touchDown(world);
    advanceFrames(1);
    touchUp(world);
    advanceFrames(1);
}

void TestDriver::drag(const Vec2& from, const Vec2& to, int steps) {
    touchDown(from);
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move reaches the end point before the
    // finger lifts. With 0 steps nothing is divided and down and up share one frame.
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        touchMove(from + (to - from) * t);
        advanceFrames(1);
    }
    touchUp(to);
    advanceFrames(1);
}

void TestDriver::mouseScroll(const Vec2& world, float delta) {
    backend_.injectMouseScroll(Director::getInstance()->worldToFramePixel(world), delta);
    backend_.pollInput();
}

void TestDriver::keyPress(KeyCode key) {
    backend_.injectKey(key, true);
    backend_.pollInput();
}

void TestDriver::keyRelease(KeyCode key) {
    backend_.injectKey(key, false);
    backend_.pollInput();
}

void TestDriver::keyTap(KeyCode key) {
    keyPress(key);
    // No frame runs between press and release, unlike tap.
    keyRelease(key);
    advanceFrames(1);
}

void TestDriver::enterBackground() {
    Application::getInstance().enterBackground();
}

void TestDriver::enterForeground() {
    Application::getInstance().enterForeground();
}

std::vector<TreeDump::Entry> TestDriver::describeTree() const {
    return TreeDump::collect(Director::getInstance()->getRunningScene());
}

std::string TestDriver::dumpTree() const {
    return TreeDump::toJson(describeTree());
}

bool TestDriver::tapNode(const NodeSelector& selector) {
    const std::vector<TreeDump::Entry> entries = describeTree();
    // The result points into entries, which must stay alive until the tap point is computed.
    const TreeDump::Entry* found = selector.findFirstVisible(entries);
    if (found == nullptr) {
        return false;
    }
    tap(Vec2(found->rect.getMidX(), found->rect.getMidY()));
    return true;
}

}  // namespace engine
