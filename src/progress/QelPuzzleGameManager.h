// The game's session state (settings, progress pointers, screen geometry, flags) and the display
// helpers every screen uses.
#pragma once

#include <string>
#include <utility>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/base/QelPuzzlePopupTypes.h"

namespace engine {
class Animate;
class Label;
}  // namespace engine

class QelPuzzleHintCountView;
class QelPuzzleProgressRules;

// A node without drawing that lives in the scene; made on first use. Persisted fields are loaded
// once at start and written back by their setters; transient fields start fresh each run. Nothing
// derives from it (its one instance is made here), so its accessors are plain calls. The layers
// below it ask for its flags through their own seams (the input gate, the sound switch, the network
// report), which the launch wiring answers from here (QelPuzzleLowerLayers). Main thread only.
class QelPuzzleGameManager final : public engine::Node {
public:
    // The one manager; the first call makes it, adds it to the scene (QelPuzzleManagerHome) and runs
    // initClass().
    static QelPuzzleGameManager* create();
    ~QelPuzzleGameManager() override;

    // --- transient flags ----------------------------------------------------------------------
    bool getButtonSingleTouch() const { return buttonSingleTouch_; }
    void setButtonSingleTouch(bool value) { buttonSingleTouch_ = value; }
    bool getGamePaused() const { return gamePaused_; }
    void setGamePaused(bool value) { gamePaused_ = value; }
    bool getGameStarted() const { return gameStarted_; }
    void setGameStarted(bool value) { gameStarted_ = value; }
    bool getGameSuccess() const { return gameSuccess_; }
    void setGameSuccess(bool value) { gameSuccess_ = value; }
    bool getGameLaunched() const { return gameLaunched_; }
    void setGameLaunched(bool value) { gameLaunched_ = value; }
    enumPopupTypes getCurrentPopupType() const { return currentPopupType_; }
    void setCurrentPopupType(enumPopupTypes type) { currentPopupType_ = type; }
    bool getFirstStageOfTheSession() const { return firstStageOfTheSession_; }
    void setFirstStageOfTheSession(bool value) { firstStageOfTheSession_ = value; }
    // The host asked for the consent prompt before the first screen: that screen is the terms.
    bool getShowTermsOnLaunch() const { return showTermsOnLaunch_; }
    void setShowTermsOnLaunch(bool value) { showTermsOnLaunch_ = value; }

    // --- geometry measured at start -------------------------------------------------------------
    // The frame in pixels; the visible size, origin and their sum, in points; pixels per point.
    engine::Size getScreenSize() const { return screenSize_; }
    engine::Size getVisibleSize() const { return visibleSize_; }
    engine::Size getWindowSize() const { return windowSize_; }
    engine::Vec2 getScreenPosition() const { return screenPosition_; }
    std::pair<float, float> getScreenScale() const { return screenScale_; }
    engine::Rect getScreenRect() const { return screenRect_; }
    bool getInfinityDisplay() const { return infinityDisplay_; }
    void setInfinityDisplay(bool value) { infinityDisplay_ = value; }

    // --- device and app -------------------------------------------------------------------------
    std::string getAppVersion() const { return appVersion_; }
    std::string getNextAppVersion() const { return nextAppVersion_; }
    std::string getAppName() const { return appName_; }
    std::string getOSVersion() const { return osVersion_; }
    std::string getDeviceName() const { return deviceName_; }

    // --- persisted settings and progress pointers -----------------------------------------------
    bool getPlayMusic() const { return playMusic_; }
    // Stored; switching sound off also stops every effect that plays.
    void setPlayMusic(bool value);
    bool getDeviceNetwork() const { return deviceNetwork_; }
    // The first time the device is seen online, the online services are started (once per process).
    void setDeviceNetwork(bool value);
    int getHintCount() const { return hintCount_; }
    // Stored, and told to the hint-count view when one is set (the puzzle screen, while it is the
    // screen on display).
    void setHintCount(int count);
    // The view setHintCount tells, not owned; null for none. The view drops itself before it goes.
    void setHintCountView(QelPuzzleHintCountView* view);
    // Clears the view when it is `view` (a view that has been replaced meanwhile leaves the new one).
    void dropHintCountView(const QelPuzzleHintCountView* view);
    int getCurrentLevel() const { return currentLevel_; }
    // Stored as the last played level; clears the level-finished animation.
    void setCurrentLevel(int level);
    int getCurrentStage() const { return currentStage_; }
    // Clears the level-finished animation; stored for the current level only when higher than the
    // stage stored there (the menu shows the furthest stage reached).
    void setCurrentStage(int stage);
    int getLastLevelPlayed() const { return lastLevelPlayed_; }
    void setLastLevelPlayed(int level);
    int getLastStagePlayed() const { return lastStagePlayed_; }
    void setLastStagePlayed(int stage);
    bool getNeedLevelAnimation() const { return needLevelAnimation_; }
    float getGridScale() const { return gridScale_; }
    bool getTutorial() const { return tutorial_; }
    int getUserSession() const { return userSession_; }

    // --- screen geometry (design points) --------------------------------------------------------
    // Screens place by screen fractions and make their labels through these, over the geometry
    // measured at start. The layers below this class (the UI toolkit) and the placement arithmetic
    // that is handed the visible area use QelPuzzleLayoutMath and QelPuzzleLabels themselves.
    // The point at fractions of the visible area.
    engine::Vec2 getScreenPosition(float fx, float fy);
    engine::Vec2 getScreenPosition(const engine::Vec2& fractions);
    engine::Vec2 getScreenPosition(float fraction);
    engine::Vec2 getCenterScreen();
    // The node's rectangle in world space: its position through its parent, less its anchor in
    // points (unless it ignores the anchor for positioning); the size is the content size (scale
    // not applied), or the view size for a view-sized node such as a scroll view.
    engine::Rect getWorldRect(engine::Node* node);
    bool rectContainsRect(const engine::Rect& outer, const engine::Rect& inner);
    // False when any ancestor of `node` is invisible (the node itself is not looked at).
    bool hasVisibleParents(engine::Node* node);
    // Moves `node` under `newParent` at `zOrder` where it stays on screen, keeping its actions.
    // Nothing happens when `newParent` already is its parent.
    void changeParentTo(engine::Node* node, engine::Node* newParent, int zOrder);

    // --- labels, colours, animations, node trees ------------------------------------------------
    // A centred label (anchor in the middle) in "res/fonts/" + font, or the system font.
    engine::Label* getLabel(const std::string& text, const std::string& font, float size, const engine::Color4B& color);
    engine::Label* getLabel(const std::string& text, const std::string& font, float size, int rgbHex);
    engine::Label* getLabel(const std::string& text, float size, const engine::Color4B& color);
    engine::Label* getLabel(const std::string& text, float size, int rgbHex);
    // 0xRRGGBB: red in bits 16-23, green 8-15, blue 0-7; alpha 255.
    engine::Color3B getColor3BByHex(int rgbHex);
    engine::Color4B getColor4BByHex(int rgbHex);
    // Plays prefix + i + ".png" for i = first...last once, `delay` seconds a frame (no frames when
    // first > last).
    engine::Animate* getSpriteAnimation(const std::string& prefix, int first, int last, float delay);
    // Pauses (resumes) the node and all its descendants, depth first.
    void pauseNodeWithChildren(engine::Node* node);
    void resumeNodeWithChildren(engine::Node* node);

    std::string getPlatform() { return "ANDROID"; }
    // Called with the stored and the running version when they differ; nothing to migrate yet.
    void handleUpdate(const std::string& storedVersion, const std::string& runningVersion);

    // --- progress rules -------------------------------------------------------------------------
    // The stage being played was solved: the game pauses and the stage is recorded.
    void handleGameCompeted();
    // Moves on after a solved stage; true when the next stage is in the same level.
    bool checkForNextStage();
    void handleTutorialCompleted();
    // Counts this launch (the cohort number is drawn on the first one).
    void incrUserSession();
    void fixNextStageUnlockIssue();
    int getUserCohortNumber();
    bool isLevelUnlocked(int level);
    bool isLevelCompleted(int level);
    bool isStageUnlocked(int level, int stage);
    bool isStageCompleted(int level, int stage);

    // --- links to parts built elsewhere ---------------------------------------------------------
    // What starting the online services means, run at most once a manager: the social manager's
    // initFacebook, installed by the online wiring at launch (the online layer lies above this one)
    // for every manager of the run. None installed: going online starts nothing.
    using NetworkServicesStarter = void (*)();
    static void setNetworkServicesStarter(NetworkServicesStarter starter);

private:
    QelPuzzleGameManager() = default;
    void initClass();
    void loadStoredFields();
    void measureScreen();
    QelPuzzleProgressRules rules();

    bool playMusic_ = false;
    int hintCount_ = 0;
    int currentLevel_ = 0;
    int currentStage_ = 0;
    int lastLevelPlayed_ = 0;
    int lastStagePlayed_ = 0;
    bool tutorial_ = false;
    int userSession_ = 0;

    bool buttonSingleTouch_ = false;
    bool gamePaused_ = false;
    bool gameStarted_ = false;
    bool gameSuccess_ = false;
    bool gameLaunched_ = false;
    enumPopupTypes currentPopupType_ = POPUP_NONE;
    bool firstStageOfTheSession_ = true;
    bool needLevelAnimation_ = false;
    bool infinityDisplay_ = false;
    float gridScale_ = 1.0f;
    bool deviceNetwork_ = false;
    bool showTermsOnLaunch_ = false;
    bool networkServicesStarted_ = false;

    engine::Size screenSize_;
    engine::Size visibleSize_;
    engine::Vec2 screenPosition_;
    engine::Size windowSize_;
    std::pair<float, float> screenScale_{1.0f, 1.0f};
    engine::Rect screenRect_;

    std::string appVersion_;
    std::string nextAppVersion_;
    std::string appName_;
    std::string osVersion_;
    std::string deviceName_;

    QelPuzzleHintCountView* hintCountView_ = nullptr;
};
