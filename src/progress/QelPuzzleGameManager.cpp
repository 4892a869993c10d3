// Session state loading, the stored setters, and the display helpers.
#include "src/progress/QelPuzzleGameManager.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleHexColor.h"
#include "src/base/QelPuzzleLayoutMath.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/base/QelPuzzleViewSizeProvider.h"
#include "src/progress/QelPuzzleAppVersion.h"
#include "src/progress/QelPuzzleHintCountView.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleMISCManager.h"
#include "src/progress/QelPuzzleProgressRules.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleLabels.h"
#include "src/ui/QelPuzzleTouchManager.h"

namespace keys = QelPuzzleStoredKeys;

namespace {

// Keeps the session's state in memory and mirrors the persisted part of it in the key-value store.
// create() makes the single node, and initClass() fills it from the store, the host and the
// director. From then on the plain getters read memory, while the setters of persisted fields
// write both places. Progress rules work on an object built for each call by rules(), and much of
// the geometry, label and colour work is passed on to helper classes.
QelPuzzleGameManager* instance = nullptr;
// Lives outside the instance, so a starter can be installed before a manager exists and also
// serves a manager made later.
QelPuzzleGameManager::NetworkServicesStarter networkServicesStarter = nullptr;

QelPuzzleUserDefaultManager& store() {
    return *QelPuzzleUserDefaultManager::create();
}

}  // namespace

QelPuzzleGameManager* QelPuzzleGameManager::create() {
    if (instance == nullptr) {
        // The pointer is set before adopt and initClass run, so a create() call made from inside
        // either of them gets this object and does not make a second one.
        instance = new QelPuzzleGameManager();
        QelPuzzleManagerHome::adopt(instance);
        instance->initClass();
        // Comes after adopt, so the scene already holds the manager when the reference from new is
        // given up.
        instance->autorelease();
    }
    return instance;
}

QelPuzzleGameManager::~QelPuzzleGameManager() {
    // Lets the next create() make a new manager after this one is gone, where it would otherwise
    // return a dangling pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void QelPuzzleGameManager::setNetworkServicesStarter(NetworkServicesStarter starter) {
    networkServicesStarter = starter;
}

// The order of the steps matters: the running version has to be read before it is compared with
// the stored one, and the screen has to be measured before the grid scale uses the visible width.
void QelPuzzleGameManager::initClass() {
    loadStoredFields();

    const QelPuzzleAndroidInterface* host = QelPuzzleAndroidInterface::create();
    appVersion_ = engine::Application::getInstance().getVersion();
    appName_ = host->getAppName();
    osVersion_ = host->getOSVersion();
    deviceName_ = host->getDeviceName();
    if (!appVersion_.empty()) {
        nextAppVersion_ = nextAppVersion(appVersion_);
    }

    measureScreen();

    const std::string storedVersion = store().getStringForKey(keys::kAppVersion);
    // The running version is stored only after handleUpdate returns, so an update step cut short
    // by the end of the process is run again at the next launch.
    if (storedVersion != appVersion_) {
        handleUpdate(storedVersion, appVersion_);
        store().setStringForKey(appVersion_, keys::kAppVersion);
    }

    currentPopupType_ = POPUP_NONE;
    needLevelAnimation_ = false;

    // Made only to learn the tile picture's width; the sprite is not added to any node.
    engine::Sprite* tile = engine::Sprite::create("Gameplay/Tile.png");
    gridScale_ = QelPuzzleLayoutMath::gridScale(visibleSize_.width, tile->getContentSize().width);

    firstStageOfTheSession_ = true;
}

// Reads into the fields directly, not through the setters, which would write the values back and,
// with sound switched off, also call the sound manager.
void QelPuzzleGameManager::loadStoredFields() {
    // The level goes first: the stage's key names it.
    playMusic_ = store().getBoolForKey(keys::kPlayMusic);
    hintCount_ = store().getIntForKey(keys::kHintCount);
    currentLevel_ = store().getIntForKey(keys::kLastPlayedLevel);
    currentStage_ = store().getIntForKey(keys::lastPlayedStage(currentLevel_));
    lastLevelPlayed_ = store().getIntForKey(keys::kLatestLevelPlayed);
    lastStagePlayed_ = store().getIntForKey(keys::kLatestStagePlayed);
    tutorial_ = store().getBoolForKey(keys::kNeedsTutorial);
    userSession_ = store().getIntForKey(keys::kUserSessionCount);
}

// Called once, from initClass, so the getters keep returning the values of that moment. The
// fraction helpers further down depend on the origin and visible size taken here.
void QelPuzzleGameManager::measureScreen() {
    const engine::Director* director = engine::Director::getInstance();
    screenPosition_ = director->getVisibleOrigin();
    visibleSize_ = director->getVisibleSize();
    infinityDisplay_ = QelPuzzleLayoutMath::isInfinityDisplay(visibleSize_);
    windowSize_ = QelPuzzleLayoutMath::windowSize(director->getVisibleRect());
    screenScale_ = {director->getScaleX(), director->getScaleY()};
    screenRect_ = director->getVisibleRect();
    screenSize_ = director->getFrameSize();
}

void QelPuzzleGameManager::handleUpdate(const std::string& storedVersion, const std::string& runningVersion) {
    engine::Log::format("App version changed from \"%s\" to \"%s\"", storedVersion.c_str(), runningVersion.c_str());
}

// --- stored setters ---------------------------------------------------------------------------

void QelPuzzleGameManager::setPlayMusic(bool value) {
    playMusic_ = value;
    store().setBoolForKey(value, keys::kPlayMusic);
    // The field and the store are already changed here, so code that asks for the setting while
    // the sounds stop sees false. Switching on starts no sound by itself.
    if (!value) {
        QelPuzzleSoundManager::create()->stopAllSound();
    }
}

void QelPuzzleGameManager::setDeviceNetwork(bool value) {
    // A repeated report of the same state ends here; only a change gets further.
    if (value == deviceNetwork_) {
        return;
    }
    deviceNetwork_ = value;
    if (value && !networkServicesStarted_) {
        // Marked before the call, so a starter that reports the network again cannot run twice.
        // The mark is set even without a starter, so one has to be installed before the first
        // online report. Going offline and online again does not start the services a second time.
        networkServicesStarted_ = true;
        if (networkServicesStarter != nullptr) {
            networkServicesStarter();
        }
    }
}

void QelPuzzleGameManager::setHintCount(int count) {
    hintCount_ = count;
    store().setIntForKey(count, keys::kHintCount);
    // Told last, so a view that reads getHintCount() in updateHint gets the new number.
    if (hintCountView_ != nullptr) {
        hintCountView_->updateHint();
    }
}

void QelPuzzleGameManager::setHintCountView(QelPuzzleHintCountView* view) {
    hintCountView_ = view;
}

void QelPuzzleGameManager::dropHintCountView(const QelPuzzleHintCountView* view) {
    if (hintCountView_ == view) {
        hintCountView_ = nullptr;
    }
}

// Leaves currentStage_ as it was. When both change, set the level first, because setCurrentStage
// builds its store key from the level held here.
void QelPuzzleGameManager::setCurrentLevel(int level) {
    needLevelAnimation_ = false;
    currentLevel_ = level;
    store().setIntForKey(level, keys::kLastPlayedLevel);
}

void QelPuzzleGameManager::setCurrentStage(int stage) {
    needLevelAnimation_ = false;
    currentStage_ = stage;
    const std::string key = keys::lastPlayedStage(currentLevel_);
    // The field takes any stage, but the stored one only rises: with 7 stored, choosing stage 3
    // plays 3 and leaves 7, which is what the next launch loads.
    if (store().getIntForKey(key) < stage) {
        store().setIntForKey(stage, key);
    }
}

void QelPuzzleGameManager::setLastLevelPlayed(int level) {
    lastLevelPlayed_ = level;
    // Overwrites even a higher stored value, unlike setCurrentStage; the same holds for the stage
    // below.
    store().setIntForKey(level, keys::kLatestLevelPlayed);
}

void QelPuzzleGameManager::setLastStagePlayed(int stage) {
    lastStagePlayed_ = stage;
    store().setIntForKey(stage, keys::kLatestStagePlayed);
}

// --- geometry -----------------------------------------------------------------------------------

engine::Vec2 QelPuzzleGameManager::getScreenPosition(float fx, float fy) {
    // Uses the visible area's origin as well as its size, so a fraction of 0 means the visible
    // edge even when that origin is not zero.
    return QelPuzzleLayoutMath::screenPosition(engine::Rect(screenPosition_, visibleSize_), fx, fy);
}

engine::Vec2 QelPuzzleGameManager::getScreenPosition(const engine::Vec2& fractions) {
    return getScreenPosition(fractions.x, fractions.y);
}

engine::Vec2 QelPuzzleGameManager::getScreenPosition(float fraction) {
    return getScreenPosition(fraction, fraction);
}

engine::Vec2 QelPuzzleGameManager::getCenterScreen() {
    return getScreenPosition(0.5f);
}

engine::Rect QelPuzzleGameManager::getWorldRect(engine::Node* node) {
    const engine::Node* parent = node->getParent();
    // A position is given in the parent's space, so the parent converts it; a node without a
    // parent has its position taken as it is.
    engine::Vec2 origin = parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    if (!node->isIgnoreAnchorPointForPosition()) {
        // Moves from the anchor to the lower corner: a 100 by 40 node anchored in its middle at
        // (200, 100) gets the origin (150, 80).
        origin -= node->getAnchorPointInPoints();
    }
    // The cast gives null for an ordinary node, which then falls back to its content size.
    const auto* viewSized = dynamic_cast<const QelPuzzleViewSizeProvider*>(node);
    return {origin, viewSized != nullptr ? viewSized->getViewSize() : node->getContentSize()};
}

bool QelPuzzleGameManager::rectContainsRect(const engine::Rect& outer, const engine::Rect& inner) {
    return QelPuzzleLayoutMath::rectContainsRect(outer, inner);
}

bool QelPuzzleGameManager::hasVisibleParents(engine::Node* node) {
    return QelPuzzleTouchManager::hasVisibleParents(node);
}

void QelPuzzleGameManager::changeParentTo(engine::Node* node, engine::Node* newParent, int zOrder) {
    engine::Node* oldParent = node->getParent();
    // Returns before zOrder is used, so this method cannot reorder a node within its present
    // parent.
    if (oldParent == newParent) {
        return;
    }
    // Has to be worked out before the node is detached, while its position still refers to the old
    // parent.
    const engine::Vec2 world = oldParent != nullptr ? oldParent->convertToWorldSpace(node->getPosition())
                                                    : node->getPosition();
    // Held while detached: without cleanup its actions survive the move.
    const engine::RefPtr<engine::Node> hold(node);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, zOrder);
    // Only the position is carried over; a scale or rotation of the new parent still changes how
    // the node looks.
    node->setPosition(newParent->convertToNodeSpace(world));
}

// --- labels, colours, animations ----------------------------------------------------------------

engine::Label* QelPuzzleGameManager::getLabel(const std::string& text, const std::string& font, float size,
                                              const engine::Color4B& color) {
    return QelPuzzleLabels::make(text, font, size, color);
}

engine::Label* QelPuzzleGameManager::getLabel(const std::string& text, const std::string& font, float size,
                                              int rgbHex) {
    return getLabel(text, font, size, getColor4BByHex(rgbHex));
}

engine::Label* QelPuzzleGameManager::getLabel(const std::string& text, float size, const engine::Color4B& color) {
    return QelPuzzleLabels::makeInSystemFont(text, size, color);
}

engine::Label* QelPuzzleGameManager::getLabel(const std::string& text, float size, int rgbHex) {
    return getLabel(text, size, getColor4BByHex(rgbHex));
}

engine::Color3B QelPuzzleGameManager::getColor3BByHex(int rgbHex) {
    return QelPuzzleHexColor::color3B(rgbHex);
}

engine::Color4B QelPuzzleGameManager::getColor4BByHex(int rgbHex) {
    return QelPuzzleHexColor::color4B(rgbHex);
}

engine::Animate* QelPuzzleGameManager::getSpriteAnimation(const std::string& prefix, int first, int last,
                                                          float delay) {
    std::vector<std::string> images;
    // Both ends are included: "run" with 1 and 3 gives run1.png, run2.png and run3.png.
    for (int i = first; i <= last; ++i) {
        images.push_back(prefix + NumToString(i) + ".png");
    }
    return engine::Animate::create(engine::Animation::createWithImageFiles(std::move(images), delay));
}

void QelPuzzleGameManager::pauseNodeWithChildren(engine::Node* node) {
    node->pause();
    for (engine::Node* child : node->getChildren()) {
        pauseNodeWithChildren(child);
    }
}

// Resumes every descendant, even one that had been paused on its own before pauseNodeWithChildren
// ran, since no earlier state is remembered.
void QelPuzzleGameManager::resumeNodeWithChildren(engine::Node* node) {
    node->resume();
    for (engine::Node* child : node->getChildren()) {
        resumeNodeWithChildren(child);
    }
}

// --- progress rules -----------------------------------------------------------------------------

QelPuzzleProgressRules QelPuzzleGameManager::rules() {
    // Built anew for each call, so the session state stays in this class and goes to the rules as
    // arguments. The callback captures nothing and looks up its manager only when an event is
    // tracked.
    return QelPuzzleProgressRules(store(), QelPuzzleLevelManager::create(),
                                  [](const std::string& name, const std::string& value, int kind) {
                                      QelPuzzleMISCManager::create()->trackEvent(name, value, kind);
                                  });
}

void QelPuzzleGameManager::handleGameCompeted() {
    // The flags change before the stage is recorded, so code reached from the recording already
    // sees a paused game that is no longer started.
    setGamePaused(true);
    setGameStarted(false);
    rules().recordStageSolved(currentLevel_, currentStage_);
}

bool QelPuzzleGameManager::checkForNextStage() {
    // The rules work on a copy of the pointers, which is then taken back field by field. The
    // setters are avoided here because they would clear needLevelAnimation_, which the rules may
    // just have set.
    QelPuzzleProgressRules::Position position{currentLevel_, currentStage_, needLevelAnimation_};
    const bool sameLevel = rules().advanceToNextStage(position);
    currentLevel_ = position.level;
    currentStage_ = position.stage;
    needLevelAnimation_ = position.needLevelAnimation;
    return sameLevel;
}

void QelPuzzleGameManager::handleTutorialCompleted() {
    tutorial_ = false;
    // Stored before the completion is reported, so the tutorial flag is already off in both places
    // when the rules run.
    store().setBoolForKey(false, keys::kNeedsTutorial);
    rules().reportTutorialCompleted();
}

void QelPuzzleGameManager::incrUserSession() {
    // The rules receive the count so far and return the one to keep; this class does not write it
    // to the store itself.
    userSession_ = rules().countSession(userSession_);
}

void QelPuzzleGameManager::fixNextStageUnlockIssue() {
    rules().fixNextStageUnlockIssue();
}

int QelPuzzleGameManager::getUserCohortNumber() {
    return rules().getUserCohortNumber();
}

// This query and the three after it keep no result here, so there is no copy to refresh when a
// cloud restore sets flags in the store.
bool QelPuzzleGameManager::isLevelUnlocked(int level) {
    return rules().isLevelUnlocked(level);
}

bool QelPuzzleGameManager::isLevelCompleted(int level) {
    return rules().isLevelCompleted(level);
}

bool QelPuzzleGameManager::isStageUnlocked(int level, int stage) {
    return rules().isStageUnlocked(level, stage);
}

bool QelPuzzleGameManager::isStageCompleted(int level, int stage) {
    return rules().isStageCompleted(level, stage);
}
