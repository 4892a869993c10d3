// The one scene the engine runs: it hosts every screen, hands over between screens, routes pause,
// resume, background and foreground, owns the back key and plays the launch splash.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Scene.h"
#include "src/base/QelPuzzlePopupTypes.h"
#include "src/base/QelPuzzleSceneTypes.h"
#include "src/scene/QelPuzzleScreenTable.h"

namespace engine {
class LayerColor;
}  // namespace engine

class QelPuzzleBaseMenu;
class QelPuzzleSlideMenuInterface;

// Z-orders of the scene's children: background −5, managers 0, screens and the loading layer 5,
// slide menu 6, popups 100, splash 110.
//
// A change of screen: loadNextScene makes the next screen and has the current one play its exit;
// the leaving screen calls addNextScene((0, 0)) when done; the arriving screen's entry calls
// changeScene(), which detaches the old one. The recorded types change at the start, while the
// leaving screen is still on display. Main thread only.
class QelPuzzleScene : public engine::Scene {
public:
    static constexpr const char* kBackButtonNotification = "QelPuzzle BaseScene Back Button";
    static constexpr const char* kInstallHintsRewardedEvent = "QelPuzzleScene onEnter installHintsRewarded";
    static constexpr const char* kShowTermsEvent = "QelPuzzleScene onEnter showTermsAndConditions";
    // The pending reset of the back-key lock.
    static constexpr int kBackKeyResetActionTag = 100099;
    static constexpr float kBackKeyLockTime = 0.3f;
    static constexpr float kSplashStartDelay = 0.5f;
    static constexpr float kSplashShowTime = 4.0f;
    static constexpr float kSplashFadeTime = 0.1f;

    // Launch work done by parts built outside the scene; a step left empty is skipped.
    struct LaunchSteps {
        // Starts finding out whether the device is online.
        std::function<void()> startReachabilityCheck;
        // Restores or uploads the cloud save once the first screen is up.
        std::function<void()> syncProgress;
    };

    // The one scene, made (empty) on the first call.
    static QelPuzzleScene* create();
    ~QelPuzzleScene() override;

    void onEnter() override;

    // --- launch ---------------------------------------------------------------------------------
    // Drops the host's loading screen and shows the red loading layer; called on entering the stage.
    void loadSplashForAndroid();
    // Starts the splash kSplashStartDelay from now; called once the scene runs.
    void initDisplayScene();
    // Loads the catalogue and the sounds, starts the reachability check, swaps the loading layer for
    // the splash and, kSplashShowTime later, builds the first screen under it and fades it away.
    void playSplashAnimation();
    // The first screen: background, terms or main menu, slide menu, launch bookkeeping.
    void loadLevelMenu();

    // --- changing screens -----------------------------------------------------------------------
    // `type` 1...7; a type without a screen class leaves no next screen (the recorded types change all
    // the same).
    void loadNextScene(enumSceneTypes type);
    void addNextScene(const engine::Vec2& position);
    // Does nothing without a next screen.
    void changeScene();
    QelPuzzleBaseMenu* getCurrentScene() const { return currentScreen_; }
    enumSceneTypes getCurrentSceneType() const { return currentSceneType_; }
    enumSceneTypes getPreviousSceneType() const { return previousSceneType_; }

    // --- pause, resume, background, foreground --------------------------------------------------
    void handleGamePause();
    void handleGameResume();
    bool getIsDidEnterBackground() const { return didEnterBackground_; }
    // A second call before the app came back is ignored.
    void handleApplicationEnterBackground();
    // Before the first screen exists only the background flag is cleared.
    void handleApplicationEnterForeground();

    // --- slide menu and back key ----------------------------------------------------------------
    void playSlidemenuAppearAnimation(float duration);
    void playSlidemenuDisppearAnimation(float duration);
    bool isSlideMenuVisible() const;
    void resetBackkeyAction();
    bool getBackKeyLock() const { return backKeyLock_; }

    // --- parts built elsewhere ------------------------------------------------------------------
    QelPuzzleScreenTable& getScreenTable() { return screenTable_; }
    void setLaunchSteps(LaunchSteps steps);
    // Makes the side menu when the first screen is shown; without it the scene has no slide menu.
    void setSlideMenuMaker(std::function<QelPuzzleSlideMenuInterface*()> maker);

    // The red layer shown until the splash starts, or null.
    engine::LayerColor* getLoadingLayer() const { return loadingLayer_; }

protected:
    QelPuzzleScene() = default;

private:
    void onKeyReleased(engine::KeyCode key);
    void showPopup(enumPopupTypes type);

    engine::LayerColor* loadingLayer_ = nullptr;
    bool backKeyLock_ = false;
    engine::RefPtr<QelPuzzleBaseMenu> nextScreen_;
    QelPuzzleBaseMenu* currentScreen_ = nullptr;
    enumSceneTypes currentSceneType_ = SCENE_LAUNCH;
    enumSceneTypes previousSceneType_ = SCENE_LAUNCH;
    bool didEnterBackground_ = false;

    QelPuzzleScreenTable screenTable_;
    LaunchSteps launchSteps_;
    std::function<QelPuzzleSlideMenuInterface*()> makeSlideMenu_;
    QelPuzzleSlideMenuInterface* slideMenu_ = nullptr;
};
