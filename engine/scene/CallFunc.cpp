#include "scene/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    return autoreleased(action);
}

CallFunc::~CallFunc()
{
    if (kept_) kept_->release();
}

void CallFunc::update(float)
{
    // A copy: the function may stop the node's actions, and with them this one.
    if (std::function<void()> f = function_) f();
}

} // namespace engine
