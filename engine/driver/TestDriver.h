// Drives the engine from tests and scripts: virtual time, fingers, wheel and keys, lifecycle, tree dumps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/base/Types.h"
#include "engine/driver/TreeDump.h"
#include "engine/events/KeyCode.h"

namespace engine {

class NodeSelector;

// Input takes the path real input takes: a world point is turned into frame pixels, handed to the
// headless backend and polled into the dispatcher at once, which turns it back into world points.
// Nothing happens on its own: time moves only when a frame is advanced.
class TestDriver {
public:
    // Hands the backend's frame size to the director.
    explicit TestDriver(const HeadlessBackend::Options& options = {});

    HeadlessBackend& getBackend() { return backend_; }

    // --- time ----------------------------------------------------------------------------------
    void advanceFrames(int frames);
    // Whole frames of the frame step covering `seconds` (rounded up; 0.3 s at 1/60 s is 18 frames).
    void advanceSeconds(double seconds);
    static int framesFor(double seconds, double frameStep);

    // --- fingers (world points) -----------------------------------------------------------------
    void touchDown(const Vec2& world, int id = 0);
    void touchMove(const Vec2& world, int id = 0);
    void touchUp(const Vec2& world, int id = 0);
    // Cancels finger `id` where it was last seen.
    void touchCancel(int id = 0);
    // Lifts every finger still down, where it was last seen; then one frame when there was one.
    void liftEveryFinger();
    // Down, one frame, up, one frame.
    void tap(const Vec2& world);
    // Down at `from`; `steps` moves along the line, each followed by a frame; up at `to`; one frame.
    void drag(const Vec2& from, const Vec2& to, int steps);

    // --- mouse wheel (world points) -------------------------------------------------------------
    // A wheel turn of `delta` notches with the pointer at `world` (positive scrolls down the page,
    // see EventMouse); no frame is advanced.
    void mouseScroll(const Vec2& world, float delta);

    // --- keys and lifecycle ---------------------------------------------------------------------
    void keyPress(KeyCode key);
    void keyRelease(KeyCode key);
    // Press, release, one frame.
    void keyTap(KeyCode key);
    void enterBackground();
    void enterForeground();

    // --- inspection -----------------------------------------------------------------------------
    // The running scene in drawing order (empty without one).
    std::vector<TreeDump::Entry> describeTree() const;
    std::string dumpTree() const;
    // Taps the centre of the first visible node that matches; false (nothing done) when none does.
    bool tapNode(const NodeSelector& selector);

private:
    void injectTouch(TouchPhase phase, const Vec2& world, int id);

    HeadlessBackend backend_;
    std::map<int, Vec2> lastFingerPositions_;
};

}  // namespace engine
