// Keyed timers (interval, repeat, delay), per-frame updates by priority, and changes made from callbacks.
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives a Scheduler by hand: each test registers callbacks, calls update with chosen frame times
// and counts what ran. A timer is found again by its target's address together with its key, so
// these two ints exist only to be pointed at and their values are never read. Every test builds
// its own scheduler, or one per case, so no registration carries over. Within one update the
// per-frame callbacks go first, by priority, and the keyed timers follow.
int targetA = 0;
int targetB = 0;

TEST(SchedulerTest, IntervalTimersFireOncePerIntervalCarryingTheRemainder) {
    Scheduler scheduler;
    std::vector<float> calls;
    scheduler.schedule([&calls](float dt) { calls.push_back(dt); }, &targetA, 0.25f, false, "beat");
    scheduler.update(0.2f);
    EXPECT_TRUE(calls.empty());
    scheduler.update(0.1f);  // 0.30: one call, 0.05 carried
    ASSERT_EQ(calls.size(), 1u);
    // The callback receives the interval of 0.25, not the 0.1 of the frame that triggered it.
    EXPECT_NEAR(calls[0], 0.25f, 1e-6f);
    scheduler.update(0.7f);  // 1.00: calls at 0.50, 0.75 and 1.00
    EXPECT_EQ(calls.size(), 4u);
}

TEST(SchedulerTest, DelayAndRepeatCountTheCalls) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first: 0 means one call, 2 means three.
        unsigned repeat;
        float delay;
        std::vector<float> steps;
        int expectedCalls;
    };
    // A delay takes the place of the first interval. In DelayThenInterval the calls come at 1.0
    // and 1.2, not 1.2 and 1.4, so the total of 1.3 s gives two. In TwoRepeatsMeansThreeCalls one
    // step of 1.0 s has room for ten intervals of 0.1, yet the repeat limit stops it at three.
    const Case cases[] = {
        {"OnceAfterDelay", 0.0f, 0, 0.5f, {0.3f, 0.1999f}, 0},
        {"OnceAfterDelayReached", 0.0f, 0, 0.5f, {0.3f, 0.2f, 1.0f}, 1},
        {"DelayThenEveryFrame", 0.0f, Scheduler::REPEAT_FOREVER, 0.5f, {0.5f, 0.01f, 0.01f}, 3},
        {"TwoRepeatsMeansThreeCalls", 0.1f, 2, 0.0f, {1.0f}, 3},
        {"DelayThenInterval", 0.2f, Scheduler::REPEAT_FOREVER, 1.0f, {0.9f, 0.1f, 0.3f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int calls = 0;
        scheduler.schedule([&calls](float) { ++calls; }, &targetA, c.interval, c.repeat, c.delay, false, "t");
        for (float dt : c.steps) {
            scheduler.update(dt);
        }
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    Scheduler scheduler;
    std::vector<std::string> order;
    // The timer is registered first and priority 5 before -1, so the expected order can't come
    // from the order of registration.
    scheduler.schedule([&order](float) { order.push_back("timer"); }, &targetA, 0.0f, false, "t");
    scheduler.scheduleUpdate([&order](float) { order.push_back("b5"); }, &targetB, 5, false);
    scheduler.scheduleUpdate([&order](float) { order.push_back("a-1"); }, &targetA, -1, false);
    scheduler.update(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"a-1", "b5", "timer"}));
}

TEST(SchedulerTest, CallbacksMayRemoveThemselvesAndAddOthers) {
    Scheduler scheduler;
    int selfRemoving = 0;
    int added = 0;
    scheduler.schedule(
        [&](float) {
            ++selfRemoving;
            // The callback goes on using its captures after unscheduling itself, so the scheduler
            // must keep it alive until it returns.
            scheduler.unschedule("self", &targetA);
            scheduler.schedule([&added](float) { ++added; }, &targetB, 0.0f, false, "added");
        },
        &targetA, 0.0f, false, "self");
    scheduler.update(0.016f);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 0);  // new work starts next frame
    EXPECT_FALSE(scheduler.isScheduled("self", &targetA));
    scheduler.update(0.016f);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
}

TEST(SchedulerTest, PausedTargetsHoldTheirTimeAndUnscheduleAllForgetsThem) {
    Scheduler scheduler;
    int calls = 0;
    scheduler.schedule([&calls](float) { ++calls; }, &targetA, 0.0f, 0, 0.5f, false, "once");
    scheduler.update(0.4f);
    scheduler.pauseTarget(&targetA);
    // A full second passes while paused and none of it counts: the timer still stands at 0.4 of
    // its 0.5 s.
    scheduler.update(1.0f);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&targetA);
    // Brings the timer to 0.4999; the step after it reaches 0.5001 and fires.
    scheduler.update(0.0999f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.0002f);
    EXPECT_EQ(calls, 1);

    // Registered with the paused flag set, so the check below shows that unscheduling everything
    // forgets the paused state too.
    scheduler.schedule([](float) {}, &targetB, 0.0f, true, "x");
    scheduler.unscheduleAllForTarget(&targetB);
    EXPECT_FALSE(scheduler.isTargetPaused(&targetB));
    // Covers both targets: the single-call timer of targetA has removed itself after firing.
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

}  // namespace
}  // namespace engine
