// Runs an action again and again until stopped, splitting time exactly between rounds, so
// that a pulse keeps its rhythm over any length of play.
#pragma once

#include "scene/Action.h"

namespace engine {

class FiniteTimeAction;

class RepeatForever : public Action {
public:
    // Retains the action; autoreleased.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;

    FiniteTimeAction* inner_;
};

} // namespace engine
