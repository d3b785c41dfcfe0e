// The engine's dictionary: objects by text key, in key order; holds one reference to each value.
#pragma once

#include "base/Ref.h"

#include <map>
#include <string>

namespace engine {

class Dictionary : public Ref {
public:
    // Autoreleased.
    static Dictionary* create();
    // Replaces any value under the key; a null object removes the key.
    void set(const std::string& key, Ref* object);
    Ref* get(const std::string& key) const; // null when absent
    std::size_t count() const { return items_.size(); }
    const std::map<std::string, Ref*>& items() const { return items_; }

private:
    Dictionary() = default;
    ~Dictionary() override;
    std::map<std::string, Ref*> items_;
};

} // namespace engine
