// First-launch values, typed store access and the 2 s batched flush.
#include "src/progress/QelPuzzleUserDefaultManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

// Puts typed reads and writes in front of the preference store and batches the flushes. Each
// setter changes the store and ends in saveData(), which schedules one flush for a whole burst;
// flushNow() carries it out and clears flushPending_, the flag that tells both whether one is due.
// create() makes the single manager and fills in first-launch values through the same path.
// flushPendingWrites() brings a scheduled flush forward and waits for the writer. The function
// below returns the manager pointer by reference, so create() and destroyInstance() can assign it.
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
        // Runs after the pointer is set, so a create() call made from within it gets this manager
        // and does not start a second one.
        instance()->initDefaultValue();
    }
    return instance();
}

void QelPuzzleUserDefaultManager::destroyInstance() {
    if (QelPuzzleUserDefaultManager* manager = instance()) {
        // The scheduled flush captures the manager, so it has to go before the delete. A flush
        // still pending is dropped, not carried out.
        manager->scheduler_->unscheduleAllForTarget(manager);
        delete manager;
        instance() = nullptr;
    }
}

bool QelPuzzleUserDefaultManager::holdsProgress(const engine::PreferenceEntries& entries) {
    namespace keys = QelPuzzleStoredKeys;
    // Level 1 is unlocked by the first-launch values themselves, so its flag says nothing about
    // whether anyone has played.
    static const std::string kFirstLevel = keys::levelUnlocked(1);
    const auto isTrue = [](const engine::PreferenceValue& value) {
        // get_if gives null for another type, so a number 1 stored under a progress key does not
        // count as true.
        const bool* flag = std::get_if<bool>(&value);
        return flag != nullptr && *flag;
    };
    for (const auto& [key, value] : entries) {
        const bool progressFlag = (key.starts_with(keys::kLevelUnlockedPrefix) && key != kFirstLevel) ||
                                  key.starts_with(keys::kStageCompletedPrefix);
        if (progressFlag && isTrue(value)) {
            return true;
        }
    }
    // Here false is the sign of play, since the first launch stores true. A missing key shows
    // nothing either way.
    const auto tutorial = entries.find(keys::kNeedsTutorial);
    return tutorial != entries.end() && tutorial->second == engine::PreferenceValue(false);
}

void QelPuzzleUserDefaultManager::initDefaultValue() {
    namespace keys = QelPuzzleStoredKeys;
    engine::PreferenceStore& prefs = store();
    if (prefs.isLocked()) {
        // Empty only because another program holds the file: first-launch values would show a
        // returning player a fresh install.
        engine::Log::write("Preferences: the store is held by another program; no first-launch values are written");
        return;
    }
    const auto marker = prefs.entries().find(keys::kHasDefaultValues);
    // Only a bool that is true ends the work here; a marker of another type or value falls through
    // and is rewritten below.
    if (marker != prefs.entries().end() && marker->second == engine::PreferenceValue(true)) {
        return;
    }
    // The marker can be lost with a damaged page or hold a wrong type; the progress beside it cannot
    // be taken back, so a store that holds any is a returning player's and gets no tutorial.
    const bool returning = holdsProgress(prefs.entries());
    if (returning) {
        engine::Log::write("Preferences: the first-launch marker is missing but the store holds progress; only "
                           "missing values are filled, without the tutorial");
    }
    // Tests for the key and not for its value, so a stored false or 0 is kept. All fills fall into
    // one burst, and saveData() schedules a single flush for them.
    const auto fill = [this, &prefs](const std::string& key, const engine::PreferenceValue& value) {
        if (!prefs.hasKey(key)) {
            prefs.set(key, value);
            saveData();
        }
    };
    // The marker itself is replaced (it may hold a wrong type); everything else is only filled in
    // where it is missing, so an interrupted first launch repeated later takes nothing away.
    setBoolForKey(true, keys::kHasDefaultValues);
    fill(keys::kPlayMusic, true);
    fill(keys::kAppVersion, engine::Application::getInstance().getVersion());
    fill(keys::levelUnlocked(1), true);
    fill(keys::stageUnlocked(1, 1), true);
    // For a returning player the key stays missing, and getBoolForKey() then reports false: no
    // tutorial is needed.
    if (!returning) {
        fill(keys::kNeedsTutorial, true);
    }
    fill(keys::kHintCount, 5);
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
    // Later writes do not push the flush back. Writes at 0 s, 0.5 s and 1.9 s share the flush due
    // at 2 s; a write at 2.1 s, after that flush, schedules the next for about 4.1 s.
    if (flushPending_) {
        return;
    }
    flushPending_ = true;
    // The repeat count 0 makes this a single run. The key and target together are what
    // handOverPendingWrites() uses to cancel it.
    scheduler_->schedule([this](float) { flushNow(); }, this, kFlushDelay, 0, 0.0f, false, kFlushKey);
}

void QelPuzzleUserDefaultManager::flushNow() {
    store().flush();
    // Without this reset saveData() would go on returning early, and no later write would be
    // scheduled for a flush.
    flushPending_ = false;
}

void QelPuzzleUserDefaultManager::handOverPendingWrites() {
    QelPuzzleUserDefaultManager* manager = instance();
    if (manager != nullptr && manager->flushPending_) {
        // Cancelled first, because flushNow() clears the flag: the next write would schedule under
        // the same key while the old run was still waiting.
        manager->scheduler_->unschedule(kFlushKey, manager);
        manager->flushNow();
    }
}

bool QelPuzzleUserDefaultManager::flushPendingWrites() {
    // The hand-over has to come first; a wait alone would miss the writes still sitting in the
    // delay.
    handOverPendingWrites();
    return QelPuzzlePreferenceStore::waitUntilWritten(kCommitWait);
}
