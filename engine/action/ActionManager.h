// Runs every node's actions once per frame.
#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    // Retains the action and its target until the action is done or stopped.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every running action of every unpaused target by dt seconds.
    void update(float dt);
    // Drops everything (tests, shutdown).
    void removeAll();
};

} // namespace engine
