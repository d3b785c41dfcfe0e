/*
 * Moves opacity linearly from the value read at start to end_, rounded to the nearest whole step.
 */
#include "scene/FadeTo.h"

#include "scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) { return autoreleased(new FadeTo(seconds, opacity)); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->opacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    // From 255 to 0 at t 0.25: 255 - 63.75 = 191.25, set as 191.
    const float value = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

} // namespace engine
