/*
 * Runs its actions in parallel on one target: startWithTarget() starts them together, and
 * advance() gives each unfinished one the same full dt. An action is stopped in the step that
 * finishes it, and its isDone() then keeps later calls of advance() and stop() from touching it
 * again.
 */
#include "scene/Spawn.h"

#include <algorithm>

namespace engine {

namespace {
double longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double longest = 0.0;
    for (FiniteTimeAction* a : actions) longest = std::max<double>(longest, a->duration());
    return longest;
}

std::vector<FiniteTimeAction*> withoutNulls(std::vector<FiniteTimeAction*> actions)
{
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
} // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Spawn(withoutNulls(actions)));
}

// Expects the null-free list create() passes. The duration is 0 for an empty list.
Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(longestDuration(actions)), actions_(actions)
{
    for (FiniteTimeAction* a : actions_) a->retain();
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

FiniteTimeAction* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop()
{
    for (FiniteTimeAction* a : actions_) {
        if (!a->isDone()) a->stop();
    }
    FiniteTimeAction::stop();
}

double Spawn::advance(double dt)
{
    if (done_) return dt;
    // The smallest leftover belongs to the action that ended last: if two end in this step with
    // 0.7 and 0.2 left, 0.2 is returned. With no actions the whole dt comes back.
    double left = dt;
    bool allDone = true;
    for (FiniteTimeAction* action : actions_) {
        if (action->isDone()) continue; // finished at an earlier step
        const double actionLeft = action->advance(dt);
        // A call-back may have stopped this spawn (stop-all on its own target).
        if (!target_ || done_) return 0.0;
        if (action->isDone()) {
            action->stop();
            left = std::min(left, actionLeft);
        } else {
            allDone = false;
        }
    }
    // While one action still runs the step is used up, whatever the finished ones left.
    if (!allDone) return 0.0;
    done_ = true;
    return left;
}

} // namespace engine
