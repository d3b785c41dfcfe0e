/*
 * Passes the node the action was started on to a stored function.
 */
#include "scene/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    return autoreleased(action);
}

void CallFuncN::update(float)
{
    Node* target = target_;
    // The local copy stays valid even if the call releases this action.
    if (std::function<void(Node*)> f = function_) f(target);
}

} // namespace engine
