// Text between the game's UTF-8 and the UTF-16 of Java strings. Malformed input (a lone
// surrogate, a broken UTF-8 sequence) becomes U+FFFD rather than being passed on broken.
#pragma once

#include <string>

namespace engine {

class Utf16Text {
public:
    static std::string toUtf8(const char16_t* units, std::size_t count);
    static std::u16string fromUtf8(const std::string& text);
};

} // namespace engine
