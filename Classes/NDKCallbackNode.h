// One registration of a host callback: what to call, under which name and group, on what.
#pragma once

#include "scene/Node.h"

#include <functional>
#include <string>

// A member of the target's class taking (node, data); bound with NDKCallbackNode::member.
using NDKSelector = std::function<void(engine::Node* node, engine::Ref* data)>;

class NDKCallbackNode {
public:
    NDKCallbackNode(NDKSelector selector, std::string name, std::string group, engine::Node* target)
        : selector_(std::move(selector)), name_(std::move(name)), group_(std::move(group)), target_(target)
    {}

    // Binds a member function void T::f(engine::Node*, engine::Ref*) of target.
    template <class T>
    static NDKSelector member(T* target, void (T::*fn)(engine::Node*, engine::Ref*))
    {
        return [target, fn](engine::Node* node, engine::Ref* data) { (target->*fn)(node, data); };
    }

    const NDKSelector& getSelector() const { return selector_; }
    const std::string& getName() const { return name_; }
    const std::string& getGroup() const { return group_; }
    // Not owned: neither retained nor released by the registration.
    engine::Node* getTarget() const { return target_; }

private:
    NDKSelector selector_;
    std::string name_;
    std::string group_;
    engine::Node* target_;
};
