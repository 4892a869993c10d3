// What the player has completed and unlocked, and how solving a stage moves that on.
#pragma once

#include <functional>
#include <string>

class QelPuzzleLevelCounts;
class QelPuzzleUserDefaultManager;

// Progress is nothing but boolean flags under the stored keys; flags are only ever set, never
// cleared. The rules read and write them through the preference front end and report analytics
// events to `AnalyticsSink` (name, value, kind). Main thread only.
class QelPuzzleProgressRules {
public:
    using AnalyticsSink = std::function<void(const std::string& name, const std::string& value, int kind)>;

    // Where play stands; `needLevelAnimation` tells the level menu a level was just finished.
    struct Position {
        int level = 0;
        int stage = 0;
        bool needLevelAnimation = false;
    };

    // `store` and `counts` must outlive the rules; null `counts` is a catalogue without levels.
    QelPuzzleProgressRules(QelPuzzleUserDefaultManager& store, const QelPuzzleLevelCounts* counts,
                           AnalyticsSink analytics);

    bool isLevelUnlocked(int level) const;
    // True when every stage of the level is completed, also for a level without stages.
    bool isLevelCompleted(int level) const;
    bool isStageUnlocked(int level, int stage) const;
    bool isStageCompleted(int level, int stage) const;

    // A stage was just solved: it is completed and the stage after it unlocked (also past the
    // level's last stage, a harmless flag); then "Puzzle Completed" (1), "Stage Completed" (3) and
    // "puzzle_complete" (4).
    void recordStageSolved(int level, int stage);

    // Moves `position` on after a solved stage, in memory only; the new level and its first stage
    // are unlocked when a level ends. True when the next stage is in the same level.
    bool advanceToNextStage(Position& position);

    // "Tutorial Completed" (3); the caller stores the tutorial as done.
    void reportTutorialCompleted();

    // Counts a launch on top of `sessions` and returns the new count. On the first launch after
    // installation the cohort number (1...10, the engine's shared generator) is drawn and stored,
    // and "new_player" (4) sent.
    int countSession(int sessions);
    // The stored cohort number; 0 before the first launch completed.
    int getUserCohortNumber() const;

    // Makes sure the player can continue where the completed stages end: unlocks the level after
    // the highest fully completed one, and in it the stage after the leading run of completed
    // stages of the last partly completed level whose first stage is done.
    void fixNextStageUnlockIssue();

private:
    void send(const std::string& name, int kind) const;
    int levelCount() const;
    int stageCount(int level) const;

    QelPuzzleUserDefaultManager& store_;
    const QelPuzzleLevelCounts* counts_;
    AnalyticsSink analytics_;
};
