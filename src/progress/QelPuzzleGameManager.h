// The game's session state (settings, progress pointers, screen geometry, flags) and the display
// helpers every screen uses.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/popups/QelPuzzlePopupTypes.h"

namespace engine {
class Animate;
class Label;
}  // namespace engine

class QelPuzzleProgressRules;

// A node without drawing that lives in the scene; made on first use. Persisted fields are loaded
// once at start and written back by their setters; transient fields start fresh each run.
// Main thread only.
class QelPuzzleGameManager : public engine::Node {
public:
    // The one manager; the first call makes it, adds it to the scene and runs initClass().
    static QelPuzzleGameManager* create();
    ~QelPuzzleGameManager() override;

    // --- transient flags ----------------------------------------------------------------------
    virtual bool getButtonSingleTouch() { return buttonSingleTouch_; }
    virtual void setButtonSingleTouch(bool value) { buttonSingleTouch_ = value; }
    virtual bool getGamePaused() { return gamePaused_; }
    virtual void setGamePaused(bool value) { gamePaused_ = value; }
    virtual bool getGameStarted() { return gameStarted_; }
    virtual void setGameStarted(bool value) { gameStarted_ = value; }
    virtual bool getGameSuccess() { return gameSuccess_; }
    virtual void setGameSuccess(bool value) { gameSuccess_ = value; }
    virtual bool getGameLaunched() { return gameLaunched_; }
    virtual void setGameLaunched(bool value) { gameLaunched_ = value; }
    virtual enumPopupTypes getCurrentPopupType() { return currentPopupType_; }
    virtual void setCurrentPopupType(enumPopupTypes type) { currentPopupType_ = type; }
    virtual bool getFirstStageOfTheSession() { return firstStageOfTheSession_; }
    virtual void setFirstStageOfTheSession(bool value) { firstStageOfTheSession_ = value; }
    // The host asked for the consent prompt before the first screen: that screen is the terms.
    bool getShowTermsOnLaunch() const { return showTermsOnLaunch_; }
    void setShowTermsOnLaunch(bool value) { showTermsOnLaunch_ = value; }

    // --- geometry measured at start -------------------------------------------------------------
    // The frame in pixels; the visible size, origin and their sum, in points; pixels per point.
    virtual engine::Size getScreenSize() { return screenSize_; }
    virtual engine::Size getVisibleSize() { return visibleSize_; }
    virtual engine::Size getWindowSize() { return windowSize_; }
    virtual engine::Vec2 getScreenPosition() { return screenPosition_; }
    virtual std::pair<float, float> getScreenScale() { return screenScale_; }
    virtual engine::Rect getScreenRect() { return screenRect_; }
    virtual bool getInfinityDisplay() { return infinityDisplay_; }
    virtual void setInfinityDisplay(bool value) { infinityDisplay_ = value; }

    // --- device and app -------------------------------------------------------------------------
    virtual std::string getAppVersion() { return appVersion_; }
    virtual std::string getNextAppVersion() { return nextAppVersion_; }
    virtual std::string getAppName() { return appName_; }
    virtual std::string getOSVersion() { return osVersion_; }
    virtual std::string getDeviceName() { return deviceName_; }

    // --- persisted settings and progress pointers -----------------------------------------------
    virtual bool getPlayMusic() { return playMusic_; }
    // Stored; switching sound off also stops every effect that plays.
    virtual void setPlayMusic(bool value);
    virtual bool getDeviceNetwork() { return deviceNetwork_; }
    // The first time the device is seen online, the online services are started (once per process).
    virtual void setDeviceNetwork(bool value);
    virtual int getHintCount() { return hintCount_; }
    // Stored; the puzzle screen, when current, redraws the count.
    virtual void setHintCount(int count);
    virtual int getCurrentLevel() { return currentLevel_; }
    // Stored as the last played level; clears the level-finished animation.
    virtual void setCurrentLevel(int level);
    virtual int getCurrentStage() { return currentStage_; }
    // Clears the level-finished animation; stored for the current level only when higher than the
    // stage stored there (the menu shows the furthest stage reached).
    virtual void setCurrentStage(int stage);
    virtual int getLastLevelPlayed() { return lastLevelPlayed_; }
    virtual void setLastLevelPlayed(int level);
    virtual int getLastStagePlayed() { return lastStagePlayed_; }
    virtual void setLastStagePlayed(int stage);
    virtual bool getNeedLevelAnimation() { return needLevelAnimation_; }
    virtual float getGridScale() { return gridScale_; }
    virtual bool getTutorial() { return tutorial_; }
    virtual int getUserSession() { return userSession_; }

    // --- screen geometry (design points) --------------------------------------------------------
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
    // What starting the online services means (by default the social manager's initFacebook);
    // run at most once.
    void setNetworkServicesStarter(std::function<void()> starter) { startNetworkServices_ = std::move(starter); }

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

    std::function<void()> startNetworkServices_;
};
