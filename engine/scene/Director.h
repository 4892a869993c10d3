// The one process-wide owner of time, the running scene, view geometry and the frame.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/CommandList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// NoBorder: uniform scale that covers the whole frame; the overflow on one axis is cut equally on both
// sides. ShowAll: uniform scale that fits the design area inside the frame (bars on one axis).
// ExactFit: independent x and y scales, nothing cut, shapes stretched.
enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// World coordinates are design points, y up, (0, 0) at the bottom-left of the design area. Frame
// pixels are the backend's window pixels, y down, (0, 0) at the top-left.
//
// Main thread only, except runOnMainThread.
class Director {
public:
    static Director* getInstance();

    // Tears down the scene and every piece of state (schedules, actions, listeners, caches, queued
    // tasks, geometry, animation state) so that each test starts from a fresh engine.
    void reset();

    // --- scenes ------------------------------------------------------------------------------------
    // Runs the first scene: it is retained and enters the stage at once. A running scene is
    // replaced at once as well (the old one exits, is cleaned up and released).
    void runWithScene(Scene* scene);
    // Swaps the running scene at the next frame, after that frame's schedules ran.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // --- view geometry -----------------------------------------------------------------------------
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design size (the world's extent).
    Size getWinSize() const { return designSize_; }
    // The part of the design area that the frame shows, in points.
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    Rect getVisibleRect() const { return {visibleOrigin_, visibleSize_}; }
    // Frame pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Vec2 framePixelToWorld(const Vec2& framePixel) const;
    Vec2 worldToFramePixel(const Vec2& world) const;

    // Image pixels per point: sprite sizes are image pixels divided by it; label metrics are taken at
    // point size times it. Must be positive (anything else is logged and ignored); default 1.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // --- time --------------------------------------------------------------------------------------
    // The frame interval the backend should keep (seconds); default 1/60.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the backend to leave its loop; later frames do nothing.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of `dt` seconds: queued main-thread tasks, the texture loads that have finished
    // (TextureCache::completeLoads), schedules (the action manager is one of them), a pending scene
    // swap, the visit into the command list, then the autorelease pool is drained. Does nothing while
    // animation is stopped or after end(). Negative dt counts as 0.
    void drawFrame(float dt);
    const CommandList& getCommandList() const { return commandList_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Virtual time elapsed in frames drawn so far.
    double getTotalTime() const { return totalTime_; }

    // Assigns painting-order numbers to the running tree without drawing a frame (the numbers of the
    // last frame otherwise).
    void updateDrawOrder();

    // Thread-safe; tasks run in order at the start of the next frame.
    void runOnMainThread(std::function<void()> task);

private:
    Director();
    void recomputeViewGeometry();
    void runQueuedTasks();
    void swapScene(Scene* scene);
    void visitScene(CommandList& commands);
    void scheduleActionManager();
    void restoreDefaults();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    Size visibleSize_;
    Vec2 visibleOrigin_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float contentScaleFactor_ = 1.0f;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;

    CommandList commandList_;
    CommandList drawOrderScratch_;

    std::mutex taskMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
