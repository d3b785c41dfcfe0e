// The base of every action: something that changes a node over time.
#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its target and resets its progress; called again by Repeat.
    // Does not retain the target: the action manager keeps a running action's target alive.
    virtual void startWithTarget(Node* target);
    // Ends the action without completing it; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t);

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;

    // Hands a freshly allocated action to the autorelease pool and returns it with its type.
    template <class T>
    static T* autoreleased(T* action)
    {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
