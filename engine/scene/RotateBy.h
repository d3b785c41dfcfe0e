// Turns the node by an angle over its duration, adding it progressively like MoveBy.
#pragma once

#include "scene/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    // Seconds, degrees (positive turns clockwise); autoreleased.
    static RotateBy* create(float seconds, float degrees);
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float seconds, float degrees) : ActionInterval(seconds), degrees_(degrees) {}

    float degrees_;
    float applied_ = 0.f;
};

} // namespace engine
