/*
 * Turns absolute progress into steps: update adds delta_ times the progress gained since the last
 * call, and startWithTarget zeroes applied_ so each run starts afresh.
 */
#include "scene/MoveBy.h"

#include "scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, Vec2 delta) { return autoreleased(new MoveBy(seconds, delta)); }

FiniteTimeAction* MoveBy::reverse() const { return create(duration(), -delta_); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    applied_ = 0.f;
}

void MoveBy::update(float t)
{
    if (!target_) return;
    target_->setPosition(target_->position() + delta_ * (t - applied_));
    applied_ = t;
}

} // namespace engine
