// One stage in play: level title, board, tray, hint overlays, the start of play and the stage's end.
#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/levels/QelPuzzleLevelDetails.h"
#include "src/tutorial/QelPuzzleTutorialSteps.h"

namespace engine {
class Label;
}

class QelPuzzleAnswerLayer;
class QelPuzzleCustomButton;
class QelPuzzleGameplayMenu;
class QelPuzzleOptionBGLayer;
class QelPuzzleOptionLayer;
class QelPuzzleTutorialOverlay;

// A child of the gameplay menu (its parent; without one there is no hint button and no screen to
// add the stage-complete screen to). Made once per screen and rebuilt in place for each following
// stage. The stage record is the level catalogue's and outlives the layer. Main thread only.
class QelPuzzleGameplayLayer : public engine::Node {
public:
    static constexpr int kAnswerLayerZ = 1;
    static constexpr int kOptionBGLayerZ = 2;
    static constexpr int kHintBaseLayerZ = 3;
    static constexpr int kLevelLabelZ = 5;
    static constexpr int kGameOverZ = 100;
    static constexpr float kFadeOutTime = 0.4f;
    static constexpr float kFadeInTime = 0.5f;
    static constexpr std::uint8_t kHintLayerOpacity = 127;
    // Shown in place of the board when the stage has no record.
    // The text key of the message shown in place of a stage that has no record.
    static constexpr const char* kMissingStageTextKey = "kStageUnavailable";

    // Cascading opacity; the cell size is measured once.
    static QelPuzzleGameplayLayer* create();
    // The board cell size: the tile image's size times the grid scale.
    static engine::Size measureCellSize();

    // Builds the game manager's current stage: start sound, last played, title, board, hint button
    // place, tray, hint layer. A stage without a record gets a short message instead of the board.
    void initGameplay();
    // Play starts: the game runs, pieces may be touched, the tutorial begins when it is due.
    void appearAnimationCompleted();
    // The shape is covered: the stage is recorded and the stage-complete screen shown.
    void showGameOverPopup();
    // Fades out (kFadeOutTime), then has the gameplay menu move on.
    void loadNextLevel();
    // Rebuilds the layer for the new current stage and fades it in (kFadeInTime); play starts after.
    void resetForGameCompleted();

    virtual void setUserInteractionEnable(bool value) { userInteractionEnable_ = value; }

    // --- hints -----------------------------------------------------------------------------------
    // Starts a hint for the lowest eligible colour when none is pending; costs one hint (never
    // below 0), except when a tutorial step asks for it. The board keeps the count of hinted cells
    // still to cover and says when the overlays blink.
    void showHint();
    // A tutorial step has raised the hint button and waits for its press. Those hints are free:
    // the tutorial shows how a hint works, and may run again after a player left it half way (a
    // quit, a language change), so it must neither wait on a count of 0 nor cost hints each run.
    bool tutorialAsksForHint() const;
    // Hinted cells of `type` not yet covered correctly (0 for a colour never counted).
    int getHintCellCount(enumCellType type) const;
    enumCellType getCurrentHintType() const { return currentHintType_; }

    // --- tutorial ----------------------------------------------------------------------------------
    // Shows step tutorialStep and moves on to the next; nothing without an overlay.
    void showNextTutorial();
    // Shows the current step again.
    void resetTutorial();
    // A piece was picked up during the tutorial: board and hint layer back down, overlay hidden.
    void resetLocalZOrder();
    // Places the message box beside the piece at `point` (QelPuzzleTutorialLayout::boxBesidePiece);
    // false, and nothing moved, without room on the piece's roomier side.
    bool checkForXTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece);
    // Places the message box below the piece at `point`, or above it when below is too low
    // (QelPuzzleTutorialLayout::boxBelowOrAbovePiece). The steps themselves place their box through
    // the step table, which also keeps it in sight and off its arrow.
    void checkForYTutorialPos(const engine::Vec2& point, QelPuzzleOptionLayer* piece, const engine::Size& arrowSize);
    int getTutorialStep() const { return tutorialStep_; }
    QelPuzzleTutorialOverlay* getTutorialUI() const { return tutorialUI_; }

    virtual engine::Size getCellSize() { return cellSize_; }
    virtual engine::Node* getHintBaseLayer() { return hintBaseLayer_; }
    // Null while the stage has no record. The stage is built from what this answers.
    virtual const QelPuzzleLevelDetails* getCurrentLevelFile() { return currentLevelFile_; }
    virtual QelPuzzleAnswerLayer* getAnswerLayer() { return answerLayer_; }
    virtual QelPuzzleOptionBGLayer* getOptionBGLayer() { return optionBGLayer_; }
    virtual bool getUserInteraction() { return userInteractionEnable_; }

protected:
    QelPuzzleGameplayLayer() = default;
    // What create() does after construction: cascading opacity and the cell size.
    void initLayer();

private:
    QelPuzzleGameplayMenu* gameplayMenu() const;
    // The gameplay menu's hint button, or null outside a gameplay menu.
    QelPuzzleCustomButton* hintButton() const;
    void addLevelLabel();
    void addMissingStageMessage();
    void placeHintButtonAndTray();
    void addHintBaseLayer();
    // The node a tutorial step raises or lowers; null when the stage has none.
    engine::Node* tutorialTarget(QelPuzzleTutorialSteps::Target target);
    // What the step's box and arrows are placed by, measured after its message is laid out.
    QelPuzzleTutorialSteps::Measures tutorialMeasures(const QelPuzzleTutorialSteps::Step& step,
                                                      QelPuzzleOptionLayer* hinted);
    // Applies one row of the step table: z orders, message, pieces, box and arrows.
    void showTutorialStep(const QelPuzzleTutorialSteps::Step& step);
    static engine::Rect visibleRect();

    engine::Label* levelLabel_ = nullptr;
    int tutorialStep_ = 0;
    QelPuzzleTutorialOverlay* tutorialUI_ = nullptr;
    enumCellType currentHintType_ = CELL_NONE;
    engine::Size cellSize_;
    engine::Node* hintBaseLayer_ = nullptr;
    const QelPuzzleLevelDetails* currentLevelFile_ = nullptr;
    QelPuzzleAnswerLayer* answerLayer_ = nullptr;
    QelPuzzleOptionBGLayer* optionBGLayer_ = nullptr;
    bool userInteractionEnable_ = false;
};
