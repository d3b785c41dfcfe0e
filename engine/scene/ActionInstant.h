// An action that does its whole work in one step, the first one that reaches it.
#pragma once

#include "scene/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    // Runs update(1) once and hands all of dt on.
    double advance(double dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0) {}
};

} // namespace engine
