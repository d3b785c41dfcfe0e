#include "base/Ref.h"

#include "base/AutoreleasePool.h"

#include <cassert>

namespace engine {

namespace {
std::size_t gLiveRefs = 0;
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

void Ref::retain()
{
    assert(refCount_ > 0 && "retain on a released object");
    ++refCount_;
}

void Ref::release()
{
    assert(refCount_ > 0 && "release on a released object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() { return gLiveRefs; }

} // namespace engine
