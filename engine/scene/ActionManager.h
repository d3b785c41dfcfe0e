// Runs every node's actions once per frame.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    // Retains the action and its target until the action is done or stopped, and starts the
    // action on the target. An action added during update() takes its first step at the next
    // update(). `paused` applies when the target has no running actions yet; otherwise the
    // target keeps its current paused state.
    void addAction(Action* action, Node* target, bool paused);
    // Stops (without completing) and releases every action of the target.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every running action of every unpaused target by dt seconds, in the order the
    // targets and their actions were added. Safe against actions and targets being added,
    // stopped or removed from the scene by the actions' own call-backs.
    void update(float dt);
    // Drops everything (tests, shutdown).
    void removeAll();

private:
    ActionManager() = default;

    struct Slot {
        Action* action;        // null once stopped during an update, compacted afterwards
        unsigned long addedAt; // the update that was last counted when it was added
    };
    struct TargetEntry {
        Node* target;
        std::vector<Slot> slots;
        bool paused;
    };

    TargetEntry* find(const Node* target) const;
    // Stops and releases the action held in the slot and empties the slot.
    static void stopSlot(Slot& slot);
    // Erases empty slots and entries that hold no action, releasing their targets.
    void compact();

    // Marks a manager call in progress. Releasing an action or a target can run code that
    // calls the manager again (a destructor stopping another node's actions); entries are
    // only erased when the outermost call ends, so no call walks an erased entry.
    class BusyScope {
    public:
        explicit BusyScope(ActionManager& m) : m_(m) { ++m_.busy_; }
        ~BusyScope()
        {
            if (--m_.busy_ == 0) m_.compact();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        ActionManager& m_;
    };

    std::vector<TargetEntry*> entries_; // in order of arrival
    std::unordered_map<const Node*, TargetEntry*> index_;
    unsigned long updates_ = 0;
    bool updating_ = false;
    int busy_ = 0;
};

} // namespace engine
