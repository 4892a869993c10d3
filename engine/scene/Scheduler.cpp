// Keyed timers and prioritised per-frame updates.
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Frame times arrive as floats; a timer due within this margin fires now rather than a frame late.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// One keyed timer. `untilDue` counts down to the next call while `sinceLastCall` counts up to give
// the callback its elapsed time, so the two are adjusted together. Times are held as doubles so
// that adding up many small frame steps loses little precision.
struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    unsigned repeat = 0;
    double delay = 0.0;
    double untilDue = 0.0;      // time left before the next call
    double sinceLastCall = 0.0;
    unsigned calls = 0;
    // Set instead of erasing, so the entry and its callback stay alive until purge() even when the
    // callback removes itself while running.
    bool removed = false;
};

struct Scheduler::Update {
    void* target = nullptr;
    Callback callback;
    int priority = 0;
    // Breaks ties between equal priorities: the lower number was scheduled earlier and runs first.
    std::uint64_t sequence = 0;
    bool removed = false;
};

// Defined here because the vectors of unique_ptr need the complete Timer and Update types to
// destroy their entries.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Pausing is kept per target, not per entry: one flag covers all timers and the update of that
// target. Repeated calls with the same value change nothing.
void Scheduler::setPaused(const void* target, bool paused) {
    if (paused) {
        pausedTargets_.insert(target);
    } else {
        pausedTargets_.erase(target);
    }
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        // Entries marked as removed are skipped, so a key replaced during a frame finds its new
        // timer while the old one still waits for purge().
        if (!timer->removed && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

Scheduler::Update* Scheduler::findUpdate(const void* target) const {
    // Both lists are searched because an update scheduled during a frame stays in `newUpdates_`
    // until the frame ends.
    for (const auto* list : {&updates_, &newUpdates_}) {
        for (const auto& update : *list) {
            if (!update->removed && update->target == target) {
                return update.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || target == nullptr) {
        Log::format("Scheduler: schedule '%s' without a callback or target ignored", key.c_str());
        return;
    }
    // Drops the timer that has this key, which keeps keys unique per target. The replacement goes
    // to the end of `timers_`, so it also loses its old place in the calling order.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, static_cast<double>(interval));
    timer->repeat = repeat;
    timer->delay = std::max(0.0, static_cast<double>(delay));
    // With delay 2 and interval 0.5 the calls fall at 2.0, 2.5, 3.0; with delay 0 the first comes
    // at 0.5. If both are 0 this stays 0, which runTimer treats as a call every frame.
    timer->untilDue = timer->delay > 0.0 ? timer->delay : timer->interval;
    timers_.push_back(std::move(timer));
    // Applies to the whole target, so scheduling one timer also pauses or resumes its other timers
    // and its update.
    setPaused(target, paused);
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->removed = true;
        purge();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    if (!callback || target == nullptr) {
        Log::write("Scheduler: update without a callback or target ignored");
        return;
    }
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    // A rescheduled update gets a fresh number and so moves behind others of the same priority.
    update->sequence = nextSequence_++;
    newUpdates_.push_back(std::move(update));
    setPaused(target, paused);
    // Outside a frame this files the new update into `updates_` at once; during a frame it does
    // nothing and the purge at the end of update() files it.
    purge();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Update* update = findUpdate(target)) {
        update->removed = true;
        purge();
    }
}

bool Scheduler::hasUpdate(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
    for (auto* list : {&updates_, &newUpdates_}) {
        for (auto& update : *list) {
            if (update->target == target) {
                update->removed = true;
            }
        }
    }
    // The target's paused state is forgotten along with its entries.
    pausedTargets_.erase(target);
    purge();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->removed = true;
    }
    for (auto* list : {&updates_, &newUpdates_}) {
        for (auto& update : *list) {
            update->removed = true;
        }
    }
    pausedTargets_.clear();
    purge();
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) != 0; }

// Timers marked but not yet purged are left out, and per-frame updates are not counted.
std::size_t Scheduler::getTimerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return !timer->removed; }));
}

void Scheduler::update(float dt) {
    // A negative result is clamped to 0, so timers never run backwards.
    const double step = std::max(0.0, static_cast<double>(dt) * timeScale_);
    // While this is set, purge() returns early, so `updates_` keeps its size and the indices in
    // both loops stay valid.
    updating_ = true;
    // Entries added by callbacks land in newUpdates_ or past `timerCount` and wait for the next frame.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update& update = *updates_[i];
        if (!update.removed && !isTargetPaused(update.target)) {
            update.callback(static_cast<float>(step));
        }
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // The reference survives a callback that schedules a timer: `timers_` may reallocate, but
        // each Timer stays at its own heap address.
        Timer& timer = *timers_[i];
        // Checked just before each timer runs, so a callback that pauses or removes a later one
        // takes effect in the same frame.
        if (!timer.removed && !isTargetPaused(timer.target)) {
            runTimer(timer, step);
        }
    }
    updating_ = false;
    purge();
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.sinceLastCall += dt;
    if (timer.untilDue <= 0.0) {
        // Every frame.
        const auto elapsed = static_cast<float>(timer.sinceLastCall);
        timer.sinceLastCall = 0.0;
        ++timer.calls;
        // With repeat 2 the third call makes `calls` 3 and ends the timer. Marking comes before
        // the callback, so isScheduled() is already false during the last call and the callback
        // may schedule the same key anew.
        if (timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat) {
            timer.removed = true;
        }
        timer.callback(elapsed);
        return;
    }
    timer.untilDue -= dt;
    // Several calls in one long frame; each is told the time since the previous one.
    while (!timer.removed && timer.untilDue <= kTimeEpsilon && !isTargetPaused(timer.target)) {
        // Time by which the due moment was passed. With interval 0.1 and a frame of 0.25, the
        // first pass has overshoot 0.15 and elapsed 0.10, the second 0.05 and 0.10, leaving
        // `untilDue` at 0.05. The clamp covers a timer that fires slightly early within the
        // epsilon.
        const double overshoot = std::max(0.0, -timer.untilDue);
        const auto elapsed = static_cast<float>(timer.sinceLastCall - overshoot);
        timer.sinceLastCall = overshoot;
        ++timer.calls;
        if (timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat) {
            timer.removed = true;
        }
        if (timer.interval > 0.0) {
            timer.untilDue += timer.interval;
        } else {
            // A delayed per-frame timer: from now on once a frame.
            timer.untilDue = 0.0;
            // The overshoot is dropped here, so the next call reports only its own frame's time.
            timer.sinceLastCall = 0.0;
            timer.callback(elapsed);
            return;
        }
        timer.callback(elapsed);
    }
}

// Takes marked entries out of the lists and merges `newUpdates_` into the sorted `updates_`. The
// dead entries are destroyed when the local vectors go out of scope, after the member lists are
// consistent again.
void Scheduler::purge() {
    if (updating_) {
        return;
    }
    // Moving the entries out first: destroying a callback may destroy a node that unschedules itself.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<Update>> deadUpdates;
    auto keep = std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; });
    std::move(keep, timers_.end(), std::back_inserter(deadTimers));
    timers_.erase(keep, timers_.end());
    for (auto& update : newUpdates_) {
        if (!update->removed) {
            // Finds the place after entries of lower priority and after equal ones scheduled
            // earlier: a new priority 0 joining 0, 0, 5 lands at index 2.
            const auto at = std::upper_bound(updates_.begin(), updates_.end(), update,
                                             [](const auto& a, const auto& b) {
                                                 return a->priority != b->priority ? a->priority < b->priority
                                                                                   : a->sequence < b->sequence;
                                             });
            updates_.insert(at, std::move(update));
        } else {
            deadUpdates.push_back(std::move(update));
        }
    }
    newUpdates_.clear();
    auto keepUpdates =
        std::stable_partition(updates_.begin(), updates_.end(), [](const auto& u) { return !u->removed; });
    std::move(keepUpdates, updates_.end(), std::back_inserter(deadUpdates));
    updates_.erase(keepUpdates, updates_.end());
}

}  // namespace engine
