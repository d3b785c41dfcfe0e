#include "scene/FiniteTimeAction.h"

namespace engine {

// A negative length is a caller's slip; it behaves as an action that completes at once.
FiniteTimeAction::FiniteTimeAction(double duration) : duration_(duration > 0.0 ? duration : 0.0) {}

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

} // namespace engine
