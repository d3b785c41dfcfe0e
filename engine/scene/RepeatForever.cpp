#include "scene/RepeatForever.h"

#include "base/Check.h"
#include "scene/FiniteTimeAction.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!PB_CHECK(action, "RepeatForever needs an action")) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    double left = dt;
    for (;;) {
        left = inner_->advance(left);
        // A call-back may have stopped this action (stop-all on its own target).
        if (!target_) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round of no length runs once per step rather than endlessly within one.
        if (left <= 0.0 || inner_->duration() <= 0.f) return;
    }
}

} // namespace engine
