/*
 * Turns frame steps into progress between 0 and 1, and hands time left over at the end back to the
 * caller.
 */
#include "scene/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

double ActionInterval::advance(double dt)
{
    if (done_) return dt;
    const double remaining = duration_ - elapsed_;
    if (dt + kTimeSlack >= remaining) {
        elapsed_ = duration_;
        done_ = true;
        update(1.f);
        // With 0.3 s remaining, a 0.5 s step returns 0.2; the clamp covers an end reached through
        // the slack.
        return std::max(0.0, dt - remaining);
    }
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0;
}

} // namespace engine
