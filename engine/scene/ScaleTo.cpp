#include "scene/ScaleTo.h"

#include "scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(seconds, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    // The end values exactly at t = 1, so that repeated pulses do not creep.
    target_->setScale(t >= 1.f ? endX_ : startX_ + (endX_ - startX_) * t,
                      t >= 1.f ? endY_ : startY_ + (endY_ - startY_) * t);
}

} // namespace engine
