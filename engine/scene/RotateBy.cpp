/*
 * Turns a node by adding only the share of the angle gained since the last update, so rotation
 * applied by others meanwhile survives.
 */
#include "scene/RotateBy.h"

#include "scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees) { return autoreleased(new RotateBy(seconds, degrees)); }

FiniteTimeAction* RotateBy::reverse() const { return create(duration(), -degrees_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    applied_ = 0.f;
}

void RotateBy::update(float t)
{
    if (!target_) return;
    // With 90 degrees, moving from t = 0.25 to 0.5 adds 22.5.
    target_->setRotation(target_->rotation() + degrees_ * (t - applied_));
    applied_ = t;
}

} // namespace engine
