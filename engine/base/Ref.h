// Intrusive reference counting and the per-frame autorelease pool.
#pragma once

#include <cstddef>

namespace engine {

// Base of every engine object that is shared by pointer. A new object starts with one
// reference, owned by whoever called `new`; `autorelease()` hands that reference to the
// pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Moves the caller's reference to the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process; tests use it to find leaks.
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// Retains the new value before releasing the old one, so assigning a pointer to itself is safe.
template <class T>
void assignRetained(T*& slot, T* value)
{
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace engine
