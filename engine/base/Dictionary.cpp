/*
 * Maps text keys to objects, retaining a value when it is stored and releasing it on replacement,
 * removal or destruction.
 */
#include "base/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create()
{
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary()
{
    for (auto& kv : items_) kv.second->release();
}

void Dictionary::set(const std::string& key, Ref* object)
{
    auto it = items_.find(key);
    // Retained before the old value is released: storing the same object again with a count of 1
    // goes 1, 2, 1 instead of reaching 0 and deleting it.
    if (object) object->retain();
    if (it != items_.end()) {
        it->second->release();
        if (object)
            it->second = object;
        else
            items_.erase(it);
    } else if (object) {
        items_.emplace(key, object);
    }
}

Ref* Dictionary::get(const std::string& key) const
{
    auto it = items_.find(key);
    // The caller gets no reference of its own and must retain the object to keep it.
    return it == items_.end() ? nullptr : it->second;
}

} // namespace engine
