/*
 * Derives visibility from progress alone, after the start has recorded the state to put back.
 */
#include "scene/Blink.h"

#include "scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float seconds, unsigned times) { return autoreleased(new Blink(seconds, times)); }

FiniteTimeAction* Blink::reverse() const { return create(duration(), times_); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::stop()
{
    // A blink cut short must not leave the node hidden for good.
    if (target_) target_->setVisible(originalVisible_);
    // The base stop forgets the target, so the restore has to come first.
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!target_) return;
    if (t >= 1.f || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With times_ 2 a slice is 0.5: t 0.7 leaves 0.2 within it, hidden; t 0.8 leaves 0.3, above
    // 0.25, shown.
    const float slice = 1.f / static_cast<float>(times_);
    const float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2.f);
}

} // namespace engine
