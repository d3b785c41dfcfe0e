#include "scene/Repeat.h"

#include "base/Check.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!PB_CHECK(action, "Repeat needs an action")) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(static_cast<double>(action->duration()) * times), inner_(action), times_(times)
{
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

FiniteTimeAction* Repeat::reverse() const
{
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (completed_ < times_ && !inner_->isDone()) inner_->stop();
    FiniteTimeAction::stop();
}

double Repeat::advance(double dt)
{
    if (done_) return dt;
    double left = dt;
    while (completed_ < times_) {
        left = inner_->advance(left);
        // A call-back may have stopped this repeat (stop-all on its own target).
        if (!target_ || done_) return 0.0;
        if (!inner_->isDone()) return 0.0;
        inner_->stop();
        if (++completed_ == times_) break;
        inner_->startWithTarget(target_);
        // Nothing left for the new round: it takes its first step with the next frame.
        if (left <= 0.0 && inner_->duration() > 0.f) return 0.0;
    }
    done_ = true;
    return left;
}

} // namespace engine
