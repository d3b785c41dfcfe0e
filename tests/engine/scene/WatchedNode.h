// A node that reports its destruction and the calls it receives, for ownership tests.
#pragma once

#include "base/String.h"
#include "scene/Node.h"

#include <string>

// Counts its own destruction, so a test can tell when the last reference went.
class WatchedNode : public engine::Node {
public:
    static WatchedNode* create(int* destroyed, int* arrivals = nullptr)
    {
        auto* n = new WatchedNode(destroyed, arrivals);
        n->autorelease();
        return n;
    }
    void arrive()
    {
        if (arrivals_) ++*arrivals_;
    }
    void arriveWith(engine::Node* target, engine::Ref* data)
    {
        lastTarget = target;
        lastText = data ? static_cast<engine::String*>(data)->text() : "";
    }
    engine::Node* lastTarget = nullptr;
    std::string lastText;

private:
    WatchedNode(int* destroyed, int* arrivals) : destroyed_(destroyed), arrivals_(arrivals) {}
    ~WatchedNode() override { ++*destroyed_; }
    int* destroyed_;
    int* arrivals_;
};
