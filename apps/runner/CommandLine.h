// Reads a runner's command line from a table of the options it takes: flags, values kept as
// text, and values read by a function of their own. Both runners read theirs with it, so the
// same mistake gets the same words from either.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace runner {

class CommandLine {
public:
    // Reads a value; false with the reason in *error.
    using ValueReader = std::function<bool(const std::string& value, std::string* error)>;

    // The option sets *field to value.
    void flag(const char* name, bool* field, bool value = true);
    // The option takes a value, kept in *field; an empty one is refused.
    void text(const char* name, std::string* field);
    // The option takes a value that read checks and keeps.
    void value(const char* name, ValueReader read);

    // Reads argv[1..] in order; false with the reason in *error ("unknown option '--fast'",
    // "--trace needs a value", or what a reader said).
    bool read(int argc, const char* const* argv, std::string* error) const;

    // A window size "WIDTHxHEIGHT" in pixels, each side 16 to 8192, digits only.
    static bool readWindowSize(const std::string& text, int* width, int* height);

private:
    struct Flag {
        std::string name;
        bool* field;
        bool value;
    };
    struct Value {
        std::string name;
        ValueReader read;
    };
    std::vector<Flag> flags_;
    std::vector<Value> values_;
};

} // namespace runner
