// Runs an action a number of times in a row, restarting it from the node's state at the end
// of the previous round; time is split exactly between rounds.
#pragma once

#include "scene/FiniteTimeAction.h"

namespace engine {

class Repeat : public FiniteTimeAction {
public:
    // Retains the action; autoreleased. Zero times completes at the first step.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    // A repeat of the reverse; null when the action has none.
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

} // namespace engine
