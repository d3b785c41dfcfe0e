/*
 * Matches arguments against two tables that flag(), text() and value() fill beforehand. read()
 * walks the arguments once and writes straight through the registered pointers and readers, so the
 * fields must still exist then, and what was set before an error stays set.
 */
#include "runner/CommandLine.h"

#include <cstdlib>

namespace runner {

namespace {

// Window sides the runners accept, in pixels.
constexpr long kMinSide = 16;
constexpr long kMaxSide = 8192;

// One side: 1 to 5 digits.
bool side(const std::string& digits, long* value)
{
    // Five digits are enough for kMaxSide and keep strtol() far from overflow; the digit test also
    // refuses the signs and spaces strtol() would accept.
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    *value = std::strtol(digits.c_str(), nullptr, 10);
    return *value >= kMinSide && *value <= kMaxSide;
}

} // namespace

void CommandLine::flag(const char* name, bool* field, bool value) { flags_.push_back({name, field, value}); }

void CommandLine::text(const char* name, std::string* field)
{
    const std::string option = name;
    values_.push_back({option, [option, field](const std::string& value, std::string* error) {
                           if (value.empty()) {
                               *error = option + " needs a value";
                               return false;
                           }
                           *field = value;
                           return true;
                       }});
}

void CommandLine::value(const char* name, ValueReader read) { values_.push_back({name, std::move(read)}); }

bool CommandLine::read(int argc, const char* const* argv, std::string* error) const
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        // Flags are tried before values, and a name registered twice sets both its fields.
        for (const Flag& f : flags_) {
            if (arg == f.name) {
                *f.field = f.value;
                known = true;
            }
        }
        if (known) continue;

        const Value* option = nullptr;
        // Without a break, the last registration of a name wins.
        for (const Value& v : values_) {
            if (arg == v.name) option = &v;
        }
        if (!option) {
            *error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The next argument is consumed unseen, so in "--trace --fast" the text "--fast" becomes
        // the value.
        if (!option->read(argv[++i], error)) return false;
    }
    return true;
}

bool CommandLine::readWindowSize(const std::string& text, int* width, int* height)
{
    // "960x640" splits into 960 and 640; a second x lands in the height and fails the digit test.
    // The outputs are written only when both sides pass.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0;
    long h = 0;
    if (!side(text.substr(0, x), &w) || !side(text.substr(x + 1), &h)) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

} // namespace runner
