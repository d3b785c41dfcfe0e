/*
 * Plays its actions in turn, feeding each step's time to the current one and passing the unused
 * rest to the next. startWithTarget() rewinds to the first action but starts none; advance()
 * starts an action on reaching it. current_ and currentStarted_ thus tell stop() whether an action
 * is in mid-run.
 */
#include "scene/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
double totalDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0.0;
    for (FiniteTimeAction* a : actions) total += a->duration();
    return total;
}

std::vector<FiniteTimeAction*> withoutNulls(std::vector<FiniteTimeAction*> actions)
{
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Sequence(withoutNulls(actions)));
}

// Expects no nulls, which create() has filtered out: each entry is dereferenced here without a
// check.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(actions)
{
    for (FiniteTimeAction* a : actions_) a->retain();
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

FiniteTimeAction* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Finished actions were already stopped by advance() and later ones never started, so at most the
// current one needs it.
void Sequence::stop()
{
    if (current_ < actions_.size() && currentStarted_ && !actions_[current_]->isDone()) {
        actions_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

double Sequence::advance(double dt)
{
    if (done_) return dt;
    // With actions of 1 s and 2 s, a step of 1.5 ends the first, and the 0.5 it returns is fed to
    // the second.
    double left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        left = action->advance(left);
        // A call-back may have stopped this sequence (stop-all on its own target).
        if (!target_ || done_) return 0.0;
        if (!action->isDone()) return 0.0;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
    done_ = true;
    return left;
}

} // namespace engine
