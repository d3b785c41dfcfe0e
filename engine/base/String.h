// The engine's text object, for parameter dictionaries and arrays.
#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {

class String : public Ref {
public:
    // Autoreleased.
    static String* create(std::string text);
    const std::string& text() const { return text_; }
    int intValue() const; // as the C library's atoi reads it

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace engine
