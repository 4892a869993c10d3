// Runs the actions of every node, one step per frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Retains each running action, and each target while it has actions. Targets are stepped in order of
// their first action, each target's actions in order of arrival. Actions may start and stop actions
// (their own included) while they step: a stopped action is not stepped again, an added one starts
// stepping in the next frame. The director schedules update() before every node update.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. Null arguments and an action already running are logged and ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Stops the first running action with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;
    Entry* findEntry(const Node* target) const;
    // Stops the action in that slot; the slot is emptied and the release waits for purge().
    void stopSlot(Entry& entry, std::size_t index);
    // Drops empty slots and entries and releases what was stopped; never while actions step, since a
    // stopped action or its target may be the one whose code is running.
    // Stops the target's actions carrying `tag`: the first one only, or all of them.
    void removeByTag(int tag, Node* target, bool firstOnly);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Action*> stopped_;
    bool updating_ = false;
};

}  // namespace engine
