// Moves the node to a position over its duration: a move by the distance from where the
// node stands when the action starts.
#pragma once

#include "scene/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    // Seconds, window points; autoreleased.
    static MoveTo* create(float seconds, Vec2 position);
    // A move to a fixed place has no reverse: null.
    FiniteTimeAction* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;

private:
    MoveTo(float seconds, Vec2 position) : MoveBy(seconds, Vec2()), end_(position) {}

    Vec2 end_;
};

} // namespace engine
