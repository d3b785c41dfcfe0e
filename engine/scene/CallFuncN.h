// Calls a function with the action's target node once, at the step that reaches it.
#pragma once

#include "scene/CallFunc.h"

namespace engine {

class Node;

class CallFuncN : public CallFunc {
public:
    // Autoreleased.
    static CallFuncN* create(std::function<void(Node*)> function);
    // Calls object->member(target); a Ref object is retained as by CallFunc.
    template <class T, class U>
    static CallFuncN* create(T* object, void (U::*member)(Node*))
    {
        static_assert(std::is_base_of<U, T>::value, "the member must belong to the object's class");
        CallFuncN* action = create([object, member](Node* target) { (object->*member)(target); });
        action->keepAlive(object);
        return action;
    }

    void update(float t) override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> function_;
};

} // namespace engine
