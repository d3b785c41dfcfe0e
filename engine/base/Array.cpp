/*
 * Keeps objects alive by retaining each one on add and releasing it when the array is destroyed.
 */
#include "base/Array.h"

namespace engine {

Array* Array::createWithCapacity(std::size_t capacity)
{
    auto* a = new Array();
    a->items_.reserve(capacity);
    a->autorelease();
    return a;
}

Array::~Array()
{
    for (Ref* r : items_) r->release();
}

void Array::add(Ref* object)
{
    if (!object) return;
    // An object added twice is retained twice, matching the destructor's release per entry.
    object->retain();
    items_.push_back(object);
}

} // namespace engine
