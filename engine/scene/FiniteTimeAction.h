// An action with a known length, the building block of sequences, spawns and repeats.
#pragma once

#include "scene/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    // Seconds.
    float duration() const { return static_cast<float>(duration_); }
    // A new autoreleased action that undoes this one; null when the action has none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override { advance(dt); }

    // Advances by dt seconds and returns the part of dt that was left once the action
    // completed (0 while it still runs), so that the next action of a chain can use it
    // within the same step. A completed action returns all of dt.
    virtual double advance(double dt) = 0;

protected:
    explicit FiniteTimeAction(double duration);

    double duration_ = 0.0;
    bool done_ = false;
};

} // namespace engine
