// Calls a function with the action's target node and a data object once, at the step that
// reaches it. The data is retained until the action is destroyed, so it stays valid at least
// until the call has run.
#pragma once

#include "scene/CallFunc.h"

namespace engine {

class Node;

class CallFuncND : public CallFunc {
public:
    // data may be null. Autoreleased.
    static CallFuncND* create(std::function<void(Node*, Ref*)> function, Ref* data);
    // Calls object->member(target, data); a Ref object is retained as by CallFunc.
    template <class T, class U>
    static CallFuncND* create(T* object, void (U::*member)(Node*, Ref*), Ref* data)
    {
        static_assert(std::is_base_of<U, T>::value, "the member must belong to the object's class");
        CallFuncND* action = create([object, member](Node* target, Ref* d) { (object->*member)(target, d); }, data);
        action->keepAlive(object);
        return action;
    }

    Ref* data() const { return data_; }
    void update(float t) override;

private:
    CallFuncND() = default;
    ~CallFuncND() override;

    std::function<void(Node*, Ref*)> function_;
    Ref* data_ = nullptr;
};

} // namespace engine
