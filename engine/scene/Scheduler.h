// Timed and per-frame callbacks, advanced by the director's frame time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Callbacks belong to a target (usually a Node; the scheduler never dereferences it) and are named by
// a key unique per target. Time comes only from update(dt). Callbacks may schedule and unschedule
// anything, including themselves, while they run; a callback removed during a frame is not called
// again in that frame, and one added during a frame is first considered in the next.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    // Priority of the action manager's update: before every node update.
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timer semantics: `interval` 0 fires every frame with that frame's dt. Otherwise it fires each
    // time another `interval` of time has passed (several times in one long frame, the leftover
    // carried), passing the time since its previous call; the first call comes after `delay` when
    // delay > 0. `repeat` = calls after the first (0 = once). Scheduling an existing key of the same
    // target replaces its callback and timing. `paused` becomes the target's paused state (nodes
    // pass their own); a paused target's timers and update do not advance.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target, run in ascending priority (ties in order of scheduling).
    // Scheduling again replaces the callback and priority.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    // Removes every timer and the update of a target.
    void unscheduleAllForTarget(void* target);
    // Removes everything, including system updates.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt given to update (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Runs updates (by priority) and then timers (in order of scheduling).
    void update(float dt);

    std::size_t getTimerCount() const;

private:
    struct Timer;
    struct Update;

    void setPaused(const void* target, bool paused);
    void runTimer(Timer& timer, double dt);
    Timer* findTimer(const std::string& key, const void* target) const;
    Update* findUpdate(const void* target) const;
    // Drops removed entries and files updates added during the frame; never while callbacks run.
    void purge();

    // Entries are only marked while callbacks run (a callback may remove itself) and dropped by purge.
    std::vector<std::unique_ptr<Timer>> timers_;       // in order of scheduling
    std::vector<std::unique_ptr<Update>> updates_;     // by priority, then order of scheduling
    std::vector<std::unique_ptr<Update>> newUpdates_;  // scheduled during update()
    std::unordered_set<const void*> pausedTargets_;
    std::uint64_t nextSequence_ = 0;
    bool updating_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
