// The engine's ordered array of objects; holds one reference to each element.
#pragma once

#include "base/Ref.h"

#include <vector>

namespace engine {

class Array : public Ref {
public:
    // Autoreleased.
    static Array* createWithCapacity(std::size_t capacity);
    void add(Ref* object);
    std::size_t count() const { return items_.size(); }
    Ref* at(std::size_t i) const { return items_.at(i); }
    const std::vector<Ref*>& items() const { return items_; }

private:
    Array() = default;
    ~Array() override;
    std::vector<Ref*> items_;
};

} // namespace engine
