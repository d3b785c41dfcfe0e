// An action that spreads its change over its duration.
#pragma once

#include "scene/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Seconds since the action started, never beyond its duration.
    float elapsed() const { return static_cast<float>(elapsed_); }

    void startWithTarget(Node* target) override;
    // Applies update(elapsed / duration); a zero-length action completes at its first step.
    double advance(double dt) override;

    // Time that an action may fall short of its end and still count as finished, so that
    // float rounding of the frame step does not cost a whole extra frame.
    static constexpr double kTimeSlack = 1e-6;

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

    double elapsed_ = 0.0;
};

} // namespace engine
