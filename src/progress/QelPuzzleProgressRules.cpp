// Completion and unlock flags: reading them, setting them when stages are solved, repairing them.
#include "src/progress/QelPuzzleProgressRules.h"

#include <cstdio>
#include <utility>

#include "engine/base/Random.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleLevelCounts.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"

namespace keys = QelPuzzleStoredKeys;

// Turns solved stages into stored flags and moves the play position on. Flags are read from and
// written to the preference store on every call, and the level and stage counts come from the
// catalogue, so nothing is cached here. recordStageSolved() has to run before
// advanceToNextStage(), which writes no flag while play stays inside a level.
// fixNextStageUnlockIssue() works the other way round and derives missing unlock flags from the
// completed ones.
QelPuzzleProgressRules::QelPuzzleProgressRules(QelPuzzleUserDefaultManager& store, const QelPuzzleLevelCounts* counts,
                                               AnalyticsSink analytics)
    : store_(store), counts_(counts), analytics_(std::move(analytics)) {}

int QelPuzzleProgressRules::levelCount() const {
    return counts_ != nullptr ? counts_->getLevelCount() : 0;
}

int QelPuzzleProgressRules::stageCount(int level) const {
    return counts_ != nullptr ? counts_->getStageCount(level) : 0;
}

void QelPuzzleProgressRules::send(const std::string& name, int kind) const {
    // An empty sink would throw when called, so without one the event is dropped.
    if (analytics_) {
        analytics_(name, "", kind);
    }
}

bool QelPuzzleProgressRules::isLevelUnlocked(int level) const {
    return store_.getBoolForKey(keys::levelUnlocked(level));
}

bool QelPuzzleProgressRules::isLevelCompleted(int level) const {
    const int stages = stageCount(level);
    for (int stage = 1; stage <= stages; ++stage) {
        if (!isStageCompleted(level, stage)) {
            return false;
        }
    }
    return true;
}

bool QelPuzzleProgressRules::isStageUnlocked(int level, int stage) const {
    return store_.getBoolForKey(keys::stageUnlocked(level, stage));
}

bool QelPuzzleProgressRules::isStageCompleted(int level, int stage) const {
    return store_.getBoolForKey(keys::stageCompleted(level, stage));
}

void QelPuzzleProgressRules::recordStageSolved(int level, int stage) {
    store_.setBoolForKey(true, keys::stageCompleted(level, stage));
    store_.setBoolForKey(true, keys::stageUnlocked(level, stage + 1));
    send("Puzzle Completed", 1);
    send("Stage Completed", 3);
    send("puzzle_complete", 4);
}

bool QelPuzzleProgressRules::advanceToNextStage(Position& position) {
    const int finishedStage = position.stage;
    position.stage = finishedStage + 1;
    // In level 1 with 50 stages, finishing stage 49 gives stage 50 and true; finishing stage 50
    // falls through to the level change.
    if (finishedStage < stageCount(position.level)) {
        return true;
    }
    position.needLevelAnimation = true;
    send("Level Completed", 3);
    char levelEvent[32];
    std::snprintf(levelEvent, sizeof levelEvent, "Level %d Completed", position.level);
    send(levelEvent, 3);

    position.level += 1;
    store_.setBoolForKey(true, keys::levelUnlocked(position.level));
    position.stage = 1;
    store_.setBoolForKey(true, keys::stageUnlocked(position.level, 1));
    if (position.level > levelCount()) {
        // The last level is done: stay on it. The flags just written for the level after it stay.
        position.needLevelAnimation = false;
        // After level 12 the position was 13, stage 1; it becomes level 12, stage 1, so play
        // resumes at the first stage of the last level.
        position.level = levelCount();
        store_.setBoolForKey(true, keys::levelUnlocked(position.level));
    }
    return false;
}

void QelPuzzleProgressRules::reportTutorialCompleted() {
    send("Tutorial Completed", 3);
}

int QelPuzzleProgressRules::countSession(int sessions) {
    const int count = sessions + 1;
    store_.setIntForKey(count, keys::kUserSessionCount);
    // True only when the caller passes 0, so the cohort is drawn once as long as the stored count
    // is passed in.
    if (count == 1) {
        store_.setIntForKey(engine::Random::randomInt(1, 10), keys::kUserCohortNumber);
        send("new_player", 4);
    }
    return count;
}

int QelPuzzleProgressRules::getUserCohortNumber() const {
    return store_.getIntForKey(keys::kUserCohortNumber);
}

void QelPuzzleProgressRules::fixNextStageUnlockIssue() {
    const int levels = levelCount();
    int highestCompletedLevel = 0;
    int leadingRun = 0;
    for (int level = 1; level <= levels; ++level) {
        if (isLevelCompleted(level)) {
            highestCompletedLevel = level;
        } else if (isStageCompleted(level, 1)) {
            int run = 1;
            // Ends inside the level: it is not completed, so one of its stages lacks the flag and
            // stops the run there at the latest.
            while (isStageCompleted(level, run + 1)) {
                ++run;
            }
            leadingRun = run;
        }
    }
    // With level 1 complete and stages 1 to 7 of level 2 done, next is 2 and leadingRun 7, so
    // level 2 and its stage 8 are unlocked. With no flags at all, level 1 and its stage 1 are.
    const int next = highestCompletedLevel + 1;
    if (!isLevelUnlocked(next) && highestCompletedLevel < levels) {
        store_.setBoolForKey(true, keys::levelUnlocked(next));
    }
    // When all 12 levels are complete, next is 13, whose stage count of 0 blocks this write.
    if (!isStageUnlocked(next, leadingRun + 1) && leadingRun < stageCount(next)) {
        store_.setBoolForKey(true, keys::stageUnlocked(next, leadingRun + 1));
    }
}
