// Completion and unlock flags: solving stages, moving on, the launch count and the unlock repair.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GameTestFixture.h"
#include "engine/base/Random.h"
#include "engine/services/PreferenceStore.h"
#include "src/progress/QelPuzzleLevelCounts.h"
#include "src/progress/QelPuzzleProgressRules.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

// The shipped catalogue's shape: 12 levels, 50 stages in levels 1, 2 and 12, 100 in the others.
class ShippedCounts : public QelPuzzleLevelCounts {
public:
    int getLevelCount() const override { return 12; }
    // A level outside 1 to 12 has 0 stages, which is what makes level 13 count as completed in the
    // test further down.
    int getStageCount(int level) const override {
        if (level < 1 || level > 12) {
            return 0;
        }
        return level == 1 || level == 2 || level == 12 ? 50 : 100;
    }
};

using Event = std::tuple<std::string, std::string, int>;

class ProgressRulesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        store_ = QelPuzzleUserDefaultManager::create();
    }

    // Makes a new object on each call, over the same store, counts and event list. Progress lives
    // in the store, so stages written by completeStages() are seen by a rules object made
    // afterwards.
    QelPuzzleProgressRules rules() {
        return QelPuzzleProgressRules(*store_, &counts_, [this](const std::string& name, const std::string& value,
                                                                int kind) { events_.emplace_back(name, value, kind); });
    }

    // Writes the completion flags straight to the store, both ends included, without unlocks or
    // events. The key text must match the one the rules read character for character, or the
    // stages count as unsolved.
    void completeStages(int level, int first, int last) {
        for (int stage = first; stage <= last; ++stage) {
            store_->setBoolForKey(true, "Stage Completed Details for Level ID:" + std::to_string(level) +
                                            " of Stage ID:" + std::to_string(stage));
        }
    }

    QelPuzzleUserDefaultManager* store_ = nullptr;
    ShippedCounts counts_;
    std::vector<Event> events_;
};

TEST_F(ProgressRulesTest, SolvingAStageCompletesItUnlocksTheNextAndSendsThreeEventsInOrder) {
    QelPuzzleProgressRules progress = rules();
    progress.recordStageSolved(1, 50);
    EXPECT_TRUE(progress.isStageCompleted(1, 50));
    // Also past the level's last stage: a harmless flag.
    EXPECT_TRUE(progress.isStageUnlocked(1, 51));
    // Compared as a whole, so the order, the kinds 1, 3 and 4 and the absence of a fourth event
    // are all part of the check.
    EXPECT_EQ(events_, (std::vector<Event>{{"Puzzle Completed", "", 1}, {"Stage Completed", "", 3},
                                           {"puzzle_complete", "", 4}}));
}

TEST_F(ProgressRulesTest, ContinuingInsideALevelGoesToTheNextStage) {
    QelPuzzleProgressRules::Position position{3, 17, false};
    EXPECT_TRUE(rules().advanceToNextStage(position));
    EXPECT_EQ(position.level, 3);
    EXPECT_EQ(position.stage, 18);
    EXPECT_FALSE(position.needLevelAnimation);
    EXPECT_TRUE(events_.empty());
}

TEST_F(ProgressRulesTest, ContinuingAfterTheLastStageOpensTheNextLevel) {
    QelPuzzleProgressRules progress = rules();
    // Level 4 has 100 stages, so 100 is its last. The position moves to level 5, stage 1, and the
    // result is false, where a step inside a level gives true.
    QelPuzzleProgressRules::Position position{4, 100, false};
    EXPECT_FALSE(progress.advanceToNextStage(position));
    EXPECT_EQ(position.level, 5);
    EXPECT_EQ(position.stage, 1);
    EXPECT_TRUE(position.needLevelAnimation);
    EXPECT_TRUE(progress.isLevelUnlocked(5));
    EXPECT_TRUE(progress.isStageUnlocked(5, 1));
    // The second event carries the number of the finished level, 4, although the position already
    // reads 5.
    EXPECT_EQ(events_, (std::vector<Event>{{"Level Completed", "", 3}, {"Level 4 Completed", "", 3}}));
}

TEST_F(ProgressRulesTest, FinishingTheLastLevelStaysOnItWithoutTheAnimation) {
    QelPuzzleProgressRules progress = rules();
    QelPuzzleProgressRules::Position position{12, 50, false};
    EXPECT_FALSE(progress.advanceToNextStage(position));
    EXPECT_EQ(position.level, 12);
    EXPECT_EQ(position.stage, 1);
    EXPECT_FALSE(position.needLevelAnimation);
    // The unlock flag is written for 12 + 1 = 13 even though the catalogue ends at 12; only the
    // position is held back.
    EXPECT_TRUE(progress.isLevelUnlocked(13));
}

TEST_F(ProgressRulesTest, ALevelIsCompletedWhenEveryStageIs) {
    completeStages(1, 1, 49);
    EXPECT_FALSE(rules().isLevelCompleted(1));
    completeStages(1, 50, 50);
    EXPECT_TRUE(rules().isLevelCompleted(1));
    EXPECT_TRUE(rules().isLevelCompleted(13)) << "a level without stages";
}

TEST_F(ProgressRulesTest, RepairOnAFreshInstallChangesNothing) {
    // A copy of the entries, so that a key the repair adds, changes or removes makes the
    // comparison fail.
    const auto before = QelPuzzlePreferenceStore::get().entries();
    rules().fixNextStageUnlockIssue();
    EXPECT_EQ(QelPuzzlePreferenceStore::get().entries(), before);
}

TEST_F(ProgressRulesTest, RepairUnlocksWhereTheCompletedStagesEnd) {
    completeStages(1, 1, 50);
    completeStages(2, 1, 50);
    // Levels 1 and 2 are full with 50 stages each and level 3 ends at stage 4, so the repair opens
    // level 3 and its stage 4 + 1 = 5, and goes no further.
    completeStages(3, 1, 4);
    QelPuzzleProgressRules progress = rules();
    progress.fixNextStageUnlockIssue();
    EXPECT_TRUE(progress.isLevelUnlocked(3));
    EXPECT_TRUE(progress.isStageUnlocked(3, 5));
    EXPECT_FALSE(progress.isStageUnlocked(3, 6));
}

TEST_F(ProgressRulesTest, RepairAfterAFullLevelUnlocksTheFirstStageOfTheNext) {
    completeStages(1, 1, 50);
    QelPuzzleProgressRules progress = rules();
    progress.fixNextStageUnlockIssue();
    EXPECT_TRUE(progress.isLevelUnlocked(2));
    EXPECT_TRUE(progress.isStageUnlocked(2, 1));
}

TEST_F(ProgressRulesTest, TheCohortNumberIsDrawnOnceOnTheFirstLaunch) {
    // The fixed seed makes the draw repeatable. The checks below ask only for the range 1 to 10,
    // so they do not depend on which number this seed gives.
    engine::Random::setSeed(7);
    QelPuzzleProgressRules progress = rules();
    EXPECT_EQ(progress.countSession(0), 1);
    const int cohort = progress.getUserCohortNumber();
    EXPECT_GE(cohort, 1);
    EXPECT_LE(cohort, 10);
    EXPECT_EQ(events_, (std::vector<Event>{{"new_player", "", 4}}));

    // The draw and the new_player event belong to a count of 0. From 1 the count goes to 2, the
    // cohort number stays and the event list keeps its single entry.
    EXPECT_EQ(progress.countSession(1), 2);
    EXPECT_EQ(progress.getUserCohortNumber(), cohort);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(store_->getIntForKey("User Session Count"), 2);
}

}  // namespace
