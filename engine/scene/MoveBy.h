// Moves the node by an offset over its duration, adding the offset progressively, so that
// two moves running on one node at the same time add up.
#pragma once

#include "base/Vec2.h"
#include "scene/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    // Seconds, window points; autoreleased.
    static MoveBy* create(float seconds, Vec2 delta);
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float seconds, Vec2 delta) : ActionInterval(seconds), delta_(delta) {}

    Vec2 delta_;

private:
    float applied_ = 0.f; // the progress already added to the position
};

} // namespace engine
