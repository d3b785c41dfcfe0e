// Calls a function once, at the step that reaches it.
#pragma once

#include "base/Ref.h"
#include "scene/ActionInstant.h"

#include <functional>
#include <type_traits>

namespace engine {

class CallFunc : public ActionInstant {
public:
    // Autoreleased.
    static CallFunc* create(std::function<void()> function);
    // Calls object->member(). When the object is engine-owned (a Ref) it is retained until
    // the action is destroyed, so a scene cannot vanish under a pending call.
    template <class T, class U>
    static CallFunc* create(T* object, void (U::*member)())
    {
        static_assert(std::is_base_of<U, T>::value, "the member must belong to the object's class");
        CallFunc* action = create([object, member]() { (object->*member)(); });
        action->keepAlive(object);
        return action;
    }

    void update(float t) override;

protected:
    CallFunc() = default;
    ~CallFunc() override;

    // Retains the object when it is a Ref; released with the action.
    template <class T>
    void keepAlive(T* object)
    {
        if constexpr (std::is_base_of<Ref, T>::value) {
            if (object) {
                object->retain();
                kept_ = object;
            }
        }
    }

private:
    std::function<void()> function_;
    Ref* kept_ = nullptr;
};

} // namespace engine
