#include "scene/ProgressTo.h"

#include "scene/ProgressBar.h"

namespace engine {

ProgressTo* ProgressTo::create(float seconds, float percentage)
{
    return autoreleased(new ProgressTo(seconds, percentage));
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    bar_ = dynamic_cast<ProgressBar*>(target);
    start_ = bar_ ? bar_->percentage() : 0.f;
    // A refill of a full bar rises from empty again; an action that lowers a full bar
    // lowers it from full.
    if (start_ >= 100.f && end_ >= 100.f) start_ = 0.f;
}

void ProgressTo::update(float t)
{
    if (!target_ || !bar_) return;
    bar_->setPercentage(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace engine
