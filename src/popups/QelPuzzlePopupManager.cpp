// Popup sequencing: appearance, disappearance with a follow-up, put-aside popups, callbacks, loading overlay.
#include "src/popups/QelPuzzlePopupManager.h"

#include <map>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/popups/QelPuzzleDataSettingsPopup.h"
#include "src/popups/QelPuzzleExitWarningPopup.h"
#include "src/popups/QelPuzzleGameExitPopup.h"
#include "src/popups/QelPuzzleHelpPopup.h"
#include "src/popups/QelPuzzleHintsEarnedPopup.h"
#include "src/popups/QelPuzzleMoreAppsPopup.h"
#include "src/popups/QelPuzzleNetworkErrorPopup.h"
#include "src/popups/QelPuzzleProgressRestoredPopup.h"
#include "src/popups/QelPuzzleRatePopup.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"

namespace {

// Plain pointer to the one manager, set by create() and cleared by the destructor. It does not own
// the node: create() autoreleases the manager and adds it to the scene, so its life follows the
// scene's.
QelPuzzlePopupManager* instance = nullptr;

// The scale entry takes 0.3 s in two steps: from 0 to 1.1 in 0.2 s, then back to 1.0 in 0.1 s.
// kLeaveTime is shared by the three exits.
constexpr float kScaleUpTime = 0.2f;
constexpr float kOvershootScale = 1.1f;
constexpr float kSettleTime = 0.1f;
constexpr float kFadeInTime = 0.3f;
constexpr float kSlideInTime = 0.25f;
constexpr float kLeaveTime = 0.15f;
// A sliding popup starts this share of the visible height below the origin and travels twice as far.
constexpr float kSlideStartShare = 0.3f;
// With a visible height of 1000 and the origin at 0, a sliding popup starts at y = -300, travels
// 600 and rests at y = 300. Its exit travels the same 600 back down.
constexpr float kSlideTravelShare = 0.6f;

using PopupMaker = QelPuzzlePopupBase* (*)();

// Gives each popup class a plain function with the same signature, so the table can hold makers
// and a popup is built only when it is shown.
template <class Popup>
QelPuzzlePopupBase* makeOf() {
    return new Popup();
}

// The popup class of each type.
const std::map<enumPopupTypes, PopupMaker>& popupClasses() {
    // Built on the first call and kept from then on. A type must have an entry here to be shown:
    // showPopup and addRelationship both turn away a type that is missing.
    static const std::map<enumPopupTypes, PopupMaker> classes = {
        {POPUP_RATE, &makeOf<QelPuzzleRatePopup>},
        {POPUP_HELP, &makeOf<QelPuzzleHelpPopup>},
        {POPUP_GAME_EXIT, &makeOf<QelPuzzleGameExitPopup>},
        {POPUP_MORE_APPS, &makeOf<QelPuzzleMoreAppsPopup>},
        {POPUP_PROGRESS_RESTORED, &makeOf<QelPuzzleProgressRestoredPopup>},
        {POPUP_HINTS_EARNED, &makeOf<QelPuzzleHintsEarnedPopup>},
        {POPUP_DATA_SETTINGS, &makeOf<QelPuzzleDataSettingsPopup>},
        {POPUP_NETWORK_ERROR, &makeOf<QelPuzzleNetworkErrorPopup>},
        {POPUP_EXIT_WARNING, &makeOf<QelPuzzleExitWarningPopup>},
    };
    return classes;
}

}  // namespace

// The ascending order comes from the map, which keeps its keys sorted by enum value.
std::vector<enumPopupTypes> QelPuzzlePopupManager::popupTypes() {
    std::vector<enumPopupTypes> types;
    for (const auto& entry : popupClasses()) {
        types.push_back(entry.first);
    }
    return types;
}

namespace {

bool hasPopupClass(enumPopupTypes type) {
    return popupClasses().count(type) != 0;
}

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzleScene& scene() {
    return *QelPuzzleScene::create();
}

// The origin is added because the visible area need not start at (0, 0): with origin (0, 100) and
// size 1080 × 1920 the centre is (540, 1060).
engine::Vec2 visibleCentre() {
    const engine::Director* director = engine::Director::getInstance();
    return director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize()) * 0.5f;
}

float visibleHeight() {
    return engine::Director::getInstance()->getVisibleSize().height;
}

// Prepares `popup` for its entry and returns the entry's action.
engine::Action* makeAppearAction(QelPuzzlePopupBase* popup) {
    switch (popup->getPopupAnimType()) {
        case POPUP_ANIM_FADE:
            popup->setOpacity(0);
            return engine::FadeIn::create(kFadeInTime);
        case POPUP_ANIM_SLIDE:
            // Only y is replaced here; x keeps the centre that playAppearance set just before, so
            // that position has to be set before this action is made.
            popup->setPositionY(engine::Director::getInstance()->getVisibleOrigin().y - kSlideStartShare * visibleHeight());
            return engine::MoveBy::create(kSlideInTime, engine::Vec2(0.0f, kSlideTravelShare * visibleHeight()));
        // Leaves the switch for the scale entry below, which also serves as the default for a
        // value without a case.
        case POPUP_ANIM_SCALE:
            break;
    }
    popup->setScale(0.0f);
    return engine::Sequence::create(engine::ScaleTo::create(kScaleUpTime, kOvershootScale),
                                    engine::ScaleTo::create(kSettleTime, 1.0f));
}

// Mirrors makeAppearAction, but changes nothing on the popup itself: the exit starts from whatever
// opacity, position or scale the popup has when it is told to leave, even halfway through its
// entry.
engine::Action* makeDisappearAction(QelPuzzlePopupBase* popup) {
    switch (popup->getPopupAnimType()) {
        case POPUP_ANIM_FADE:
            return engine::FadeOut::create(kLeaveTime);
        case POPUP_ANIM_SLIDE:
            return engine::MoveBy::create(kLeaveTime, engine::Vec2(0.0f, -kSlideTravelShare * visibleHeight()));
        case POPUP_ANIM_SCALE:
            break;
    }
    return engine::ScaleTo::create(kLeaveTime, 0.0f);
}

}  // namespace

// The pointer is set before the scene is fetched, so a nested call made while the scene is being
// created gets this same manager instead of making a second one.
QelPuzzlePopupManager* QelPuzzlePopupManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzlePopupManager();
        instance->autorelease();
        QelPuzzleScene* owner = QelPuzzleScene::create();
        owner->addChild(instance, kSceneZ);
        QelPuzzleManagerHome::setPopupManager(instance);
    }
    return instance;
}

QelPuzzlePopupManager::QelPuzzlePopupManager() {
    setAnchorPoint(engine::Vec2::ZERO);
    setPosition(engine::Vec2::ZERO);
    setContentSize(engine::Size(1.0f, 1.0f));
    // Stays hidden until playAppearance or showLoadingPopup has something to show.
    setVisible(false);

    backdrop_ = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, kBackdropOpacity), TOUCH_POPUP_OBJECT);
    addChild(backdrop_, kBackdropZ);
    layoutBackdrop();
}

// Size, touch area and position are set together, so the area that takes touches matches the area
// that is dimmed. Runs again before each popup and each loading overlay.
void QelPuzzlePopupManager::layoutBackdrop() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    backdrop_->setContentSize(visible);
    backdrop_->setUserTouchArea(visible);
    backdrop_->setPosition(visibleCentre());
}

QelPuzzlePopupManager::~QelPuzzlePopupManager() {
    // Only the registered manager clears the pointer and the registration. After that the next
    // create() makes a fresh one.
    if (instance == this) {
        instance = nullptr;
        QelPuzzleManagerHome::setPopupManager(nullptr);
    }
}

// --- showing ------------------------------------------------------------------------------------------

void QelPuzzlePopupManager::showPopup(enumPopupTypes type) {
    const auto maker = popupClasses().find(type);
    if (maker == popupClasses().end()) {
        engine::Log::format("QelPuzzlePopupManager: popup %d has no class; nothing is shown", static_cast<int>(type));
        return;
    }
    // Recorded before the popup is made, so code that runs during its construction already sees
    // the new type.
    game().setCurrentPopupType(type);
    // A popup still on display that is not on its way out would otherwise stay behind the new one.
    if (currentPopup_ != nullptr && currentPopup_ != leavingPopup_) {
        // This popup goes at once, with no exit animation and without running
        // POPUP_CB_DISAPPEARED. One that is already leaving is spared, since its own sequence
        // detaches it.
        currentPopup_->removeFromParentAndCleanup(true);
    }
    currentPopup_ = nullptr;
    // Reset on each call, so a return that was cut short cannot make this popup pop the put-aside
    // stacks. Callers that do bring a popup back therefore set the flag after calling showPopup,
    // not before.
    bringingBack_ = false;
    // The screen below is paused before the popup loads its images, so that it can make room for them.
    if (!game().getGamePaused()) {
        scene().handleGamePause();
    }
    QelPuzzlePopupBase* popup = maker->second();
    currentPopup_ = popup;
    playAppearance(popup);
}

void QelPuzzlePopupManager::addPopup(QelPuzzlePopupBase* popup) {
    if (popup == nullptr) {
        engine::Log::write("QelPuzzlePopupManager: addPopup without a popup; nothing is shown");
        return;
    }
    currentPopup_ = popup;
    playAppearance(popup);
}

// Common entry of showPopup and addPopup. It repeats the pause check because addPopup comes here
// directly; after showPopup the game is normally paused already.
void QelPuzzlePopupManager::playAppearance(QelPuzzlePopupBase* popup) {
    if (!game().getGamePaused()) {
        scene().handleGamePause();
    }
    // Until this popup has appeared there is nothing to remove.
    hasPopupAppeared_ = false;
    layoutBackdrop();
    // showLoadingPopup may have left the backdrop fully transparent.
    backdrop_->setOpacity(kBackdropOpacity);
    setVisible(true);
    addChild(popup, kPopupZ);
    popup->setPosition(visibleCentre());
    setButtonsEnabled(popup, false);
    engine::Action* entry = makeAppearAction(popup);
    // The completion call is part of the popup's own action, so when playDisappearance stops the
    // popup's actions, appearanceCompleted is cancelled with them.
    popup->runAction(
        engine::Sequence::create(entry, engine::CallFunc::create([this, popup] { appearanceCompleted(popup); })));
}

void QelPuzzlePopupManager::appearanceCompleted(QelPuzzlePopupBase* popup) {
    setButtonsEnabled(popup, true);
    hasPopupAppeared_ = true;
    // A returning popup leaves the put-aside stack only now, once it has fully appeared, and takes
    // its saved callbacks back. POPUP_CB_APPEARED is not run for it, since this is not its first
    // appearance.
    if (bringingBack_) {
        bringingBack_ = false;
        if (!putAside_.empty()) {
            putAside_.pop_back();
        }
        // May be empty while putAside_ was not: showArryOfPopup puts types aside without saving
        // callbacks for them.
        if (!savedCallbacks_.empty()) {
            callbacks_ = std::move(savedCallbacks_.back());
            savedCallbacks_.pop_back();
        }
    } else {
        executeCallback(POPUP_CB_APPEARED);
    }
    popup->handleAppearAnimationCompleted();
}

// --- removing -----------------------------------------------------------------------------------------

void QelPuzzlePopupManager::removePopup(bool returnToPutAside) {
    // Makes repeated requests harmless: if the close button and the back key come in quick
    // succession, the second finds the popup already leaving or the appeared flag already cleared.
    if (!hasPopupAppeared_ || (currentPopup_ != nullptr && currentPopup_ == leavingPopup_)) {
        return;
    }
    returnToPutAside_ = returnToPutAside;
    backdrop_->setOpacity(kBackdropOpacity);
    removeLoadingOverlay();
    // The stacks are kept here, because disappearanceCompleted reads them once the exit has ended
    // to decide what comes next.
    if (!putAside_.empty()) {
        playDisappearance(POPUP_NONE);
        return;
    }
    hasPopupAppeared_ = false;
    backdrop_->setTarget(nullptr);
    if (currentPopup_ != nullptr) {
        playDisappearance(POPUP_NONE);
    }
    removeAllRelationship();
}

void QelPuzzlePopupManager::playDisappearance(enumPopupTypes followUp) {
    QelPuzzlePopupBase* popup = currentPopup_;
    // A second exit on the same popup would end in a second call of disappearanceEnded.
    if (popup == nullptr || popup == leavingPopup_) {
        return;
    }
    leavingPopup_ = popup;
    setButtonsEnabled(popup, false);
    backdrop_->setTarget(nullptr);
    backdrop_->setOpacity(kBackdropOpacity);
    removeLoadingOverlay();
    // An entry still under way must not fight the exit.
    popup->stopAllActions();
    engine::Action* exit = makeDisappearAction(popup);
    engine::Action* done = engine::CallFunc::create([this, popup, followUp] { disappearanceEnded(popup, followUp); });
    // The order matters: disappearanceEnded runs while the popup is still attached, and only then
    // does RemoveSelf detach it.
    popup->runAction(engine::Sequence::create(exit, done, engine::RemoveSelf::create(true)));
}

void QelPuzzlePopupManager::disappearanceEnded(QelPuzzlePopupBase* popup, enumPopupTypes followUp) {
    // Another popup may have been shown meanwhile; then this one only goes.
    if (currentPopup_ == popup) {
        if (followUp == POPUP_NONE) {
            disappearanceCompleted();
        } else {
            // currentPopup_ still equals leavingPopup_ at this point, so showPopup does not remove
            // the old popup itself and leaves that to RemoveSelf.
            showPopup(followUp);
        }
    }
    // Cleared last: until now the popup is still on its way out and must not be taken away twice.
    if (leavingPopup_ == popup) {
        leavingPopup_ = nullptr;
    }
}

void QelPuzzlePopupManager::disappearanceCompleted() {
    if (putAside_.empty()) {
        setVisible(false);
        currentPopup_ = nullptr;
        scene().handleGameResume();
        game().setCurrentPopupType(POPUP_NONE);
    } else if (returnToPutAside_) {
        // The type stays on the stack until the new instance has appeared; appearanceCompleted
        // pops it.
        showPopup(putAside_.back());
        bringingBack_ = true;
    } else {
        currentPopup_ = nullptr;
    }
    // Runs last, so a callback may show another popup: the hiding and resuming above are already
    // done and cannot undo it. When a put-aside popup is returning, callbacks_ still holds those
    // of the popup that left, as the saved ones are restored only after the appearance.
    executeCallback(POPUP_CB_DISAPPEARED);
}

// --- putting aside ------------------------------------------------------------------------------------

void QelPuzzlePopupManager::addRelationship(enumPopupTypes type, bool returnToPutAside) {
    if (!hasPopupClass(type)) {
        engine::Log::format("QelPuzzlePopupManager: popup %d has no class; nothing is put aside",
                            static_cast<int>(type));
        return;
    }
    returnToPutAside_ = returnToPutAside;
    // A popup on its way out is gone already as far as putting aside goes.
    if (currentPopup_ == nullptr || currentPopup_ == leavingPopup_) {
        showPopup(type);
        return;
    }
    // Only the type is kept, not the popup. If A is up and B is asked for, putAside_ gains A, A's
    // callbacks are saved and the live list is emptied for B, so callbacks set from now on belong
    // to B.
    putAside_.push_back(currentPopup_->getPopupType());
    savedCallbacks_.push_back(callbacks_);
    callbacks_.clear();
    playDisappearance(type);
}

void QelPuzzlePopupManager::showArryOfPopup(const std::vector<enumPopupTypes>& types) {
    // The last type shows first: for {POPUP_RATE, POPUP_HELP} the help popup appears, and removing
    // it with true brings the rate popup.
    putAside_.insert(putAside_.end(), types.begin(), types.end());
    loadRelationshipPopup();
}

void QelPuzzlePopupManager::loadRelationshipPopup() {
    if (putAside_.empty()) {
        return;
    }
    showPopup(putAside_.back());
    bringingBack_ = true;
}

void QelPuzzlePopupManager::removeAllRelationship() {
    putAside_.clear();
    savedCallbacks_.clear();
}

// --- callbacks and buttons ----------------------------------------------------------------------------

void QelPuzzlePopupManager::setPopupCallback(enumPopupCallbacks moment, Callback callback) {
    // The index operator makes the list if the moment has none yet.
    std::vector<Callback>& list = callbacks_[moment];
    list.clear();
    list.push_back(std::move(callback));
}

void QelPuzzlePopupManager::clearCallback(enumPopupCallbacks moment) {
    callbacks_.erase(moment);
}

void QelPuzzlePopupManager::executeCallback(enumPopupCallbacks moment) {
    const auto entry = callbacks_.find(moment);
    if (entry == callbacks_.end()) {
        return;
    }
    // Taken out first: a callback may register the next one for the same moment.
    const std::vector<Callback> list = std::move(entry->second);
    callbacks_.erase(entry);
    for (const Callback& callback : list) {
        // Calling an empty std::function would throw, so one is skipped.
        if (callback) {
            callback();
        }
    }
}

void QelPuzzlePopupManager::enableButtonAction() {
    setButtonsEnabled(currentPopup_, true);
}

void QelPuzzlePopupManager::disableButtonAction() {
    setButtonsEnabled(currentPopup_, false);
}

// Null is accepted because enableButtonAction and disableButtonAction may be called with no popup
// up. Buttons nested deeper than the popup's direct children are not reached.
void QelPuzzlePopupManager::setButtonsEnabled(QelPuzzlePopupBase* popup, bool enabled) {
    if (popup == nullptr) {
        return;
    }
    for (engine::Node* child : popup->getChildren()) {
        if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child)) {
            button->setUserInteractionEnable(enabled);
        }
    }
}

// A popup that is leaving still counts as current until its exit animation has ended.
enumPopupTypes QelPuzzlePopupManager::getCurrentPopUpType() {
    return currentPopup_ != nullptr ? currentPopup_->getPopupType() : POPUP_NONE;
}

// --- loading overlay ----------------------------------------------------------------------------------

void QelPuzzlePopupManager::showLoadingPopup() {
    if (loadingOverlay_ != nullptr) {
        return;
    }
    if (!game().getGamePaused()) {
        scene().handleGamePause();
    }
    // The overlay brings its own dimming.
    layoutBackdrop();
    backdrop_->setOpacity(0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    loadingOverlay_ = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, kLoadingOpacity), TOUCH_POPUP_OBJECT);
    loadingOverlay_->setUserTouchArea(visible);
    loadingOverlay_->setPosition(visibleCentre());
    addChild(loadingOverlay_, kLoadingZ);

    const std::string text = QelPuzzleLocalisationManager::create()->getLocalizedString("kLoading") + "...";
    engine::Label* label = game().getLabel(text, kLoadingFont, kLoadingFontSize, 0xFFFFFF);
    // The label is a child of the overlay, so its position is half the overlay's own size, not the
    // visible centre.
    label->setPosition(engine::Vec2(loadingOverlay_->getContentSize()) * 0.5f);
    loadingOverlay_->addChild(label);
    // With a popup current, playAppearance has already made the manager visible.
    if (currentPopup_ == nullptr) {
        setVisible(true);
    }
}

void QelPuzzlePopupManager::removeLoadingPopup() {
    backdrop_->setOpacity(kBackdropOpacity);
    removeLoadingOverlay();
    // With a popup still up, the game stays paused and the manager stays visible; only the overlay
    // goes and the backdrop dims again.
    if (currentPopup_ == nullptr) {
        setVisible(false);
        scene().handleGameResume();
    }
}

void QelPuzzlePopupManager::removeLoadingOverlay() {
    // The pointer doubles as the "overlay is up" flag, so it must be cleared with the node, or
    // showLoadingPopup would refuse to show another.
    if (loadingOverlay_ != nullptr) {
        loadingOverlay_->removeFromParentAndCleanup(true);
        loadingOverlay_ = nullptr;
    }
}
