// Frame loop, scenes and view geometry.
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

// Drives the engine frame by frame and owns the services a frame needs. The director holds one
// reference on the running scene and one on a pending scene; swapScene() turns the second into the
// first and gives back the old scene's. View geometry is derived state: whatever changes the frame
// size, design size or policy must end in recomputeViewGeometry(), whose scales the two coordinate
// conversions then use. Tasks are the one part shared between threads, guarded by taskMutex_.
const Size kDefaultFrameSize{960.0f, 640.0f};

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static auto* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    restoreDefaults();
    scheduleActionManager();
}

void Director::scheduleActionManager() {
    // The callback keeps a raw pointer; it stays valid because the manager belongs to the
    // director, which is never destroyed.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, Scheduler::PRIORITY_SYSTEM,
                               false);
}

void Director::restoreDefaults() {
    frameSize_ = kDefaultFrameSize;
    designSize_ = kDefaultFrameSize;
    policy_ = ResolutionPolicy::NoBorder;
    contentScaleFactor_ = 1.0f;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    recomputeViewGeometry();
}

void Director::reset() {
    // The swap that would have made this scene enter never came, so dropping its reference is
    // enough.
    if (nextScene_ != nullptr) {
        std::exchange(nextScene_, nullptr)->release();
    }
    // The member is nulled first, so getRunningScene() already returns null while the exit
    // callbacks run.
    if (Scene* scene = std::exchange(runningScene_, nullptr)) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    {
        std::lock_guard lock(taskMutex_);
        tasks_.clear();
    }
    // Objects the pool still holds may have actions and schedules: delete them before the clean sweep.
    AutoreleasePool::getInstance().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.0f);
    // The sweep above covers the action manager's own update too; without registering it again,
    // actions would no longer advance.
    scheduleActionManager();
    eventDispatcher_->removeAllListeners();
    eventDispatcher_->setEnabled(true);
    TextureCache::getInstance().removeAll();
    SpriteFrameCache::getInstance().removeAll();
    commandList_.clear();
    drawOrderScratch_.clear();
    restoreDefaults();
}

// --- scenes ----------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        Log::write("Director::runWithScene: null scene ignored");
        return;
    }
    // This reference passes to swapScene(). A scene waiting in nextScene_ is left alone and still
    // takes over at the next frame.
    scene->retain();
    swapScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        Log::write("Director::replaceScene: null scene ignored");
        return;
    }
    // Retained before the release below, so passing the scene that is already pending cannot drop
    // its last reference. The latest request wins.
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

// Takes over a reference the caller already holds and does not retain again. The old scene exits
// fully before the new one enters, though runningScene_ names the new one throughout.
void Director::swapScene(Scene* scene) {
    Scene* old = std::exchange(runningScene_, scene);
    if (old != nullptr) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (scene != nullptr) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
    // Released last, so the old scene's reference still holds while the new scene's enter
    // callbacks run.
    if (old != nullptr) {
        old->release();
    }
}

// --- view geometry ---------------------------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        Log::format("Director: frame size %gx%g ignored", static_cast<double>(pixels.width),
                    static_cast<double>(pixels.height));
        return;
    }
    frameSize_ = pixels;
    recomputeViewGeometry();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sizes must stay positive: recomputeViewGeometry() divides by the design size and by the
    // scales that come from the frame size.
    if (width <= 0.0f || height <= 0.0f) {
        Log::format("Director: design resolution %gx%g ignored", static_cast<double>(width),
                    static_cast<double>(height));
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    recomputeViewGeometry();
}

void Director::recomputeViewGeometry() {
    const float fitX = frameSize_.width / designSize_.width;
    const float fitY = frameSize_.height / designSize_.height;
    switch (policy_) {
        // Example: frame 1920 x 1080 and design 960 x 640 give fits of 2 and 1.6875. NoBorder
        // takes 2, so 960 x 540 points are visible from origin (0, 50). ShowAll takes 1.6875, so
        // the whole design area shows and the origin is (0, 0).
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(fitX, fitY);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(fitX, fitY);
            break;
        case ResolutionPolicy::ExactFit:
            scaleX_ = fitX;
            scaleY_ = fitY;
            break;
    }
    // What the frame shows of the design area; centred, so an overflow is cut equally on both sides.
    visibleSize_ = Size(std::min(designSize_.width, frameSize_.width / scaleX_),
                        std::min(designSize_.height, frameSize_.height / scaleY_));
    visibleOrigin_ = Vec2((designSize_.width - visibleSize_.width) * 0.5f,
                          (designSize_.height - visibleSize_.height) * 0.5f);
}

Vec2 Director::framePixelToWorld(const Vec2& framePixel) const {
    // The design area sits centred in the frame (it may stick out of it).
    const float offsetX = (frameSize_.width - designSize_.width * scaleX_) * 0.5f;
    // Negative when the design area overflows. With frame 1920 x 1080, design 960 x 640 and scale
    // 2 it is -100, so frame pixel (0, 0) maps to world (0, 590), the top-left of the visible
    // part.
    const float offsetY = (frameSize_.height - designSize_.height * scaleY_) * 0.5f;
    return {(framePixel.x - offsetX) / scaleX_, (frameSize_.height - framePixel.y - offsetY) / scaleY_};
}

// The exact inverse of framePixelToWorld(), apart from rounding: the same offsets, with y flipped
// after scaling instead of before.
Vec2 Director::worldToFramePixel(const Vec2& world) const {
    const float offsetX = (frameSize_.width - designSize_.width * scaleX_) * 0.5f;
    const float offsetY = (frameSize_.height - designSize_.height * scaleY_) * 0.5f;
    return {world.x * scaleX_ + offsetX, frameSize_.height - (world.y * scaleY_ + offsetY)};
}

void Director::setContentScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too; `factor <= 0` would let it through.
    if (!(factor > 0.0f)) {
        Log::format("Director: content scale factor %g ignored", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

// --- time ------------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        Log::format("Director: animation interval %g ignored", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::runOnMainThread(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::lock_guard lock(taskMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runQueuedTasks() {
    // The tasks run from a local list with the mutex free, so a task may itself call
    // runOnMainThread() without deadlocking.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(taskMutex_);
        tasks.swap(tasks_);
    }
    // Tasks queued by these tasks wait for the next frame.
    for (auto& task : tasks) {
        task();
    }
}

void Director::drawFrame(float dt) {
    // A skipped frame leaves queued tasks and a pending scene waiting, and the frame and time
    // totals unchanged.
    if (!animating_ || ended_) {
        return;
    }
    const float step = std::max(0.0f, dt);
    runQueuedTasks();
    TextureCache::getInstance().completeLoads();
    scheduler_->update(step);
    // The swap waits until the scheduler is done, so a scheduled callback can request a new scene
    // without its own being torn down under it. Clearing nextScene_ first keeps a request made
    // during the swap for the next frame.
    if (Scene* next = std::exchange(nextScene_, nullptr)) {
        swapScene(next);
    }
    // Cleared here and not after the visit, so the recorded commands stay available to the backend
    // between frames.
    commandList_.clear();
    visitScene(commandList_);
    AutoreleasePool::getInstance().clear();
    ++totalFrames_;
    totalTime_ += static_cast<double>(step);
}

void Director::visitScene(CommandList& commands) {
    // The identity transform makes the scene's parent space the world itself. With no scene the
    // list stays empty.
    if (runningScene_ != nullptr) {
        runningScene_->visit(commands, AffineTransform::IDENTITY);
    }
}

// Records into a separate list so that the last frame's commands stay intact. The clear after each
// use also restarts the numbers at 1 for the next one.
void Director::updateDrawOrder() {
    visitScene(drawOrderScratch_);
    // Only the numbers were wanted: the commands would keep their textures alive.
    drawOrderScratch_.clear();
}

}  // namespace engine
