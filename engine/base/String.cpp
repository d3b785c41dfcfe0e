/*
 * Wraps a std::string as a reference-counted object.
 */
#include "base/String.h"

#include <cstdlib>

namespace engine {

String* String::create(std::string text)
{
    auto* s = new String(std::move(text));
    s->autorelease();
    return s;
}

// "12px" gives 12 and "abc" gives 0.
int String::intValue() const { return std::atoi(text_.c_str()); }

} // namespace engine
