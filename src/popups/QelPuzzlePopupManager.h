// Shows one popup at a time over a dimmed backdrop, with one-shot callbacks, put-aside popups and a
// loading overlay; the game is paused while anything is up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/base/QelPuzzlePopupTypes.h"

class QelPuzzleLayerColor;
class QelPuzzlePopupBase;

// A node of the scene at z 100, anchor (0, 0) at the origin, invisible while idle. Its children: the
// backdrop (z −5), the current popup (z 5, at the centre of the visible area) and the loading
// overlay (z 110).
//
// Lifecycle of a popup: showPopup makes it and plays its appearance (the game pauses through the
// scene if it is not paused yet); once it has appeared, removePopup plays its disappearance; when that
// ends and nothing is put aside, the manager hides and the game resumes through the scene. While a
// popup appears or disappears its buttons are switched off. addRelationship puts the current popup
// aside (its type and its callbacks) to show another; removing that one with true brings the put-aside
// popup back as a new instance with its callbacks restored.
//
// Callbacks are one-shot: executeCallback runs a moment's functions in order and drops them.
// Main thread only.
class QelPuzzlePopupManager : public engine::Node, public QelPuzzlePopupManagerInterface {
public:
    using Callback = std::function<void()>;
    using CallbackMap = std::map<enumPopupCallbacks, std::vector<Callback>>;

    static constexpr int kSceneZ = 100;
    static constexpr int kBackdropZ = -5;
    static constexpr int kPopupZ = 5;
    static constexpr int kLoadingZ = 110;
    static constexpr std::uint8_t kBackdropOpacity = 204;
    static constexpr std::uint8_t kLoadingOpacity = 229;
    static constexpr const char* kLoadingFont = "Roboto-Thin.ttf";
    static constexpr float kLoadingFontSize = 45.0f;

    // The one manager; the first call makes it, adds it to the scene at kSceneZ and registers it with
    // QelPuzzleManagerHome, where the scene and the layers below find it (it takes itself away there
    // when it goes). It may be made before the view geometry is set.
    static QelPuzzlePopupManager* create();
    ~QelPuzzlePopupManager() override;

    // Records `type` as the game manager's current popup and shows its class. A type without a class
    // shows nothing (logged); if nothing is left on display the manager closes as if the last popup
    // had gone.
    void showPopup(enumPopupTypes type) override;
    // Does nothing unless a popup has appeared (and is not already leaving). `returnToPutAside` says
    // whether the top put-aside popup comes back once this one has gone.
    void removePopup(bool returnToPutAside);
    // Shows `type` in place of the current popup, which is put aside; without a current popup `type`
    // is simply shown.
    void addRelationship(enumPopupTypes type, bool returnToPutAside) override;
    // Puts all of `types` aside in order and brings the last one back.
    void showArryOfPopup(const std::vector<enumPopupTypes>& types);
    // Brings the top put-aside popup back; nothing when none is put aside.
    void loadRelationshipPopup();
    void removeAllRelationship();
    // Makes a ready-made popup current and plays its appearance.
    void addPopup(QelPuzzlePopupBase* popup);

    // Replaces the moment's list by `callback` alone.
    void setPopupCallback(enumPopupCallbacks moment, Callback callback);
    void clearCallback(enumPopupCallbacks moment);
    void executeCallback(enumPopupCallbacks moment);

    // Every custom button that is a direct child of the current popup.
    void enableButtonAction();
    void disableButtonAction();

    // The types that have a popup class, in ascending order.
    static std::vector<enumPopupTypes> popupTypes();

    enumPopupTypes getCurrentPopUpType();
    bool getHasPopupAppeared() const { return hasPopupAppeared_; }
    QelPuzzlePopupBase* getCurrentPopup() const { return currentPopup_; }
    const std::vector<enumPopupTypes>& getPutAsideTypes() const { return putAside_; }
    QelPuzzleLayerColor* getBackdrop() const { return backdrop_; }

    // A full-screen "Loading..." overlay above any popup; nothing when one is up already.
    void showLoadingPopup();
    // Takes the overlay away (if any); with no popup current the manager hides and the game resumes.
    void removeLoadingPopup() override;
    bool isLoadingPopupShown() const { return loadingOverlay_ != nullptr; }

private:
    QelPuzzlePopupManager();
    // The backdrop covers the visible area as it is now: the manager may be made before the view is
    // set up, and a desktop window may change size.
    void layoutBackdrop();
    // The popup class of `type`, autoreleased; null for a type without one.
    static QelPuzzlePopupBase* makePopup(enumPopupTypes type);
    void playAppearance(QelPuzzlePopupBase* popup);
    void appearanceCompleted(QelPuzzlePopupBase* popup);
    // `followUp` is shown once the current popup has gone; POPUP_NONE for none.
    void playDisappearance(enumPopupTypes followUp);
    // The exit animation of `popup` has ended; it is detached right after.
    void disappearanceEnded(QelPuzzlePopupBase* popup, enumPopupTypes followUp);
    void disappearanceCompleted();
    void setButtonsEnabled(QelPuzzlePopupBase* popup, bool enabled);
    void removeLoadingOverlay();

    QelPuzzleLayerColor* backdrop_ = nullptr;
    QelPuzzlePopupBase* currentPopup_ = nullptr;
    // The popup playing its disappearance, until it is detached.
    QelPuzzlePopupBase* leavingPopup_ = nullptr;
    QelPuzzleLayerColor* loadingOverlay_ = nullptr;
    CallbackMap callbacks_;
    std::vector<enumPopupTypes> putAside_;
    std::vector<CallbackMap> savedCallbacks_;
    bool returnToPutAside_ = false;
    bool bringingBack_ = false;
    bool hasPopupAppeared_ = false;
};
