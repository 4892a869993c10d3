// Per-target action lists stepped once a frame.
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Steps the actions of each node from a list of entries, an entry holding a target and its actions
// in order of arrival. addAction() takes a reference to the action, and one to the target when it
// needs a new entry. Every removal goes through stopSlot(), which empties the slot and parks the
// reference in stopped_; purge() then drops empty slots and entries and gives the references back.
// While update() is stepping, purge() returns at once, so slot indexes and action pointers stay
// valid until update() calls it at the end.
struct ActionManager::Entry {
    Node* target = nullptr;         // retained while the entry exists
    std::vector<Action*> actions;   // retained; null = stopped during this frame
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    for (const auto& entry : entries_) {
        if (entry->target == target) {
            return entry.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        Log::write("ActionManager: null action or target ignored");
        return;
    }
    // A set target marks a running action and keeps one object out of two lists. stop() forgets
    // the target, after which the action can be added again.
    if (action->getTarget() != nullptr) {
        Log::write("ActionManager: the action is already running; ignored");
        return;
    }
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        // Each entry has its own heap block, so the reference update() holds stays valid when
        // entries_ grows during a step.
        auto created = std::make_unique<Entry>();
        created->target = target;
        target->retain();
        entry = created.get();
        entries_.push_back(std::move(created));
    }
    // The flag belongs to the whole target: adding an unpaused action also resumes the actions
    // already there.
    entry->paused = paused;
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopSlot(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    // Emptied before stop(), so that a call coming back from there no longer finds the action in
    // its slot.
    entry.actions[index] = nullptr;
    action->stop();
    stopped_.push_back(action);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // A stopped action has no target, and addAction() lets no null target in, so removing an
    // action twice ends here.
    Entry* entry = findEntry(action->getTarget());
    if (entry == nullptr) {
        return;
    }
    const auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) {
        stopSlot(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
        purge();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, true); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeByTag(int tag, Node* target, bool firstOnly) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
            stopSlot(*entry, i);
            if (firstOnly) {
                break;
            }
        }
    }
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr) {
            stopSlot(*entry, i);
        }
    }
    purge();
}

void ActionManager::removeAllActions() {
    for (const auto& entry : entries_) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] != nullptr) {
                stopSlot(*entry, i);
            }
        }
    }
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = findEntry(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return 0;
    }
    // Slots emptied during the current frame stay in the list until purge() and must not be
    // counted.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) {
        count += getNumberOfRunningActionsInTarget(entry->target);
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an entry nothing is remembered: a later addAction() brings its own flag.
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions that arrive while stepping (appended) wait for the next frame.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry& entry = *entries_[e];
        const std::size_t actionCount = entry.actions.size();
        // The flag is read again before each action, so an action that pauses its own target holds
        // back the rest of the list in this same frame.
        for (std::size_t i = 0; i < actionCount && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (action == nullptr) {
                continue;
            }
            action->step(static_cast<double>(dt));
            // The step may have stopped this action already, or even added it again in a later
            // slot; comparing the slot first keeps it from being stopped here as well. The pointer
            // is still valid then, because stopped_ holds the reference.
            if (entry.actions[i] == action && action->isDone()) {
                stopSlot(entry, i);
            }
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    if (updating_) {
        return;
    }
    std::vector<Node*> releasedTargets;
    for (auto& entry : entries_) {
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty()) {
            // Only the pointer is noted; the reference taken in addAction() is given back below,
            // after the entry is gone.
            releasedTargets.push_back(entry->target);
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->actions.empty(); });
    // Releasing runs destructors, which may come back here: work on local lists only from now on.
    std::vector<Action*> released;
    // The swap leaves stopped_ empty before the first release, so a nested purge() cannot release
    // the same actions twice.
    released.swap(stopped_);
    for (Action* action : released) {
        action->release();
    }
    for (Node* target : releasedTargets) {
        target->release();
    }
}

}  // namespace engine
