// First-launch values, typed store access and the 2 s batched flush.
#include "src/progress/QelPuzzleUserDefaultManager.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

// Passes typed values straight through to the preference store and folds the flushes that follow
// into one per burst. A setter writes first and then calls saveData, which schedules flushNow only
// while flushPending_ is false; flushNow clears that flag so that the next write can schedule
// again. The single manager sits behind a static pointer that create fills and destroyInstance
// empties; the static flush calls read that pointer without making a manager.
QelPuzzleUserDefaultManager*& instance() {
    static QelPuzzleUserDefaultManager* manager = nullptr;
    return manager;
}

}  // namespace

QelPuzzleUserDefaultManager::QelPuzzleUserDefaultManager()
    : scheduler_(engine::Director::getInstance()->getScheduler()) {}

QelPuzzleUserDefaultManager* QelPuzzleUserDefaultManager::create() {
    if (instance() == nullptr) {
        instance() = new QelPuzzleUserDefaultManager();
        // A missing marker reads as false, so the defaults are written to a fresh store only and
        // later launches keep the player's values.
        if (!instance()->getBoolForKey(QelPuzzleStoredKeys::kHasDefaultValues)) {
            instance()->initDefaultValue();
        }
    }
    return instance();
}

void QelPuzzleUserDefaultManager::destroyInstance() {
    if (QelPuzzleUserDefaultManager* manager = instance()) {
        // The scheduled lambda holds a bare pointer to this manager, so it has to be dropped
        // before the delete. No flush is made here for a write still pending.
        manager->scheduler_->unscheduleAllForTarget(manager);
        delete manager;
        instance() = nullptr;
    }
}

void QelPuzzleUserDefaultManager::initDefaultValue() {
    namespace keys = QelPuzzleStoredKeys;
    // The marker goes first so that an interrupted first launch is not repeated over later progress.
    setBoolForKey(true, keys::kHasDefaultValues);
    setBoolForKey(true, keys::kPlayMusic);
    setStringForKey(engine::Application::getInstance().getVersion(), keys::kAppVersion);
    setBoolForKey(true, keys::levelUnlocked(1));
    setBoolForKey(true, keys::stageUnlocked(1, 1));
    setBoolForKey(true, keys::kNeedsTutorial);
    // On a fresh manager this is the seventh write in a row, yet one flush covers them: the first
    // scheduled it and the other six found flushPending_ set.
    setIntForKey(5, keys::kHintCount);
}

engine::PreferenceStore& QelPuzzleUserDefaultManager::store() const {
    return QelPuzzlePreferenceStore::get();
}

void QelPuzzleUserDefaultManager::setBoolForKey(bool value, const std::string& key) {
    store().setBool(key, value);
    saveData();
}

void QelPuzzleUserDefaultManager::setIntForKey(int value, const std::string& key) {
    store().setInt(key, value);
    saveData();
}

void QelPuzzleUserDefaultManager::setFloatForKey(float value, const std::string& key) {
    store().setFloat(key, value);
    saveData();
}

void QelPuzzleUserDefaultManager::setDoubleForKey(double value, const std::string& key) {
    store().setDouble(key, value);
    saveData();
}

void QelPuzzleUserDefaultManager::setStringForKey(const std::string& value, const std::string& key) {
    store().setString(key, value);
    saveData();
}

bool QelPuzzleUserDefaultManager::getBoolForKey(const std::string& key) const {
    return store().getBool(key);
}

int QelPuzzleUserDefaultManager::getIntForKey(const std::string& key) const {
    return store().getInt(key);
}

float QelPuzzleUserDefaultManager::getFloatForKey(const std::string& key) const {
    return store().getFloat(key);
}

double QelPuzzleUserDefaultManager::getDoubleForKey(const std::string& key) const {
    return store().getDouble(key);
}

std::string QelPuzzleUserDefaultManager::getStringForKey(const std::string& key) const {
    return store().getString(key);
}

void QelPuzzleUserDefaultManager::saveData() {
    // Later writes do not push the flush back: with writes at 0 s, 1 s and 1.9 s, the flush due at
    // 2 s carries all three.
    if (flushPending_) {
        return;
    }
    flushPending_ = true;
    // Key and target must stay the pair that handOverPendingWrites unschedules, or an early flush
    // would be followed by this one as well.
    scheduler_->schedule([this](float) { flushNow(); }, this, kFlushDelay, 0, 0.0f, false, kFlushKey);
}

void QelPuzzleUserDefaultManager::flushNow() {
    store().flush();
    flushPending_ = false;
}

void QelPuzzleUserDefaultManager::handOverPendingWrites() {
    QelPuzzleUserDefaultManager* manager = instance();
    if (manager != nullptr && manager->flushPending_) {
        manager->scheduler_->unschedule(kFlushKey, manager);
        manager->flushNow();
    }
}

bool QelPuzzleUserDefaultManager::flushPendingWrites() {
    handOverPendingWrites();
    return QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
}
