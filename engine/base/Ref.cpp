/*
 * Counts references per object and live objects overall; an object deletes itself when its last
 * reference goes.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/Check.h"

namespace engine {

namespace {
std::size_t gLiveRefs = 0;
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

void Ref::retain()
{
    // At zero the object is already being destroyed, and raising the count would not stop that.
    if (!PB_CHECK(refCount_ > 0, "retain on a released object")) return;
    ++refCount_;
}

void Ref::release()
{
    // A second release would delete the object twice.
    if (!PB_CHECK(refCount_ > 0, "release on a released object")) return;
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    // The count is unchanged: the pool's later release() stands in for the caller's.
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() { return gLiveRefs; }

} // namespace engine
