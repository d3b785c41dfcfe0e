/*
 * Passes the action's node and a retained data object to a stored function.
 */
#include "scene/CallFuncND.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, Ref*)> function, Ref* data)
{
    CallFuncND* action = new CallFuncND();
    action->function_ = std::move(function);
    assignRetained(action->data_, data);
    return autoreleased(action);
}

CallFuncND::~CallFuncND()
{
    if (data_) data_->release();
}

void CallFuncND::update(float)
{
    Node* target = target_;
    // Stopping the action during the call leaves data_ alone; only the destructor releases it.
    if (std::function<void(Node*, Ref*)> f = function_) f(target, data_);
}

} // namespace engine
