// Any text as a playthrough script: the parser returns commands or names the failing line,
// and every command it returns is one the runner can carry out.
#include "runner/ScriptParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    runner::ScriptError error;
    const auto commands = runner::ScriptParser::parse(text, &error);
    if (!error.message.empty() && !commands.empty()) std::abort(); // an error runs nothing
    for (const runner::ScriptCommand& c : commands) {
        if (c.line < 1) std::abort();
        if (!std::isfinite(c.seconds) || c.seconds < 0) std::abort();
        if (!std::isfinite(c.x1) || !std::isfinite(c.y1) || !std::isfinite(c.x2) || !std::isfinite(c.y2)) std::abort();
        if ((c.verb == runner::ScriptVerb::DragNode || c.verb == runner::ScriptVerb::DragPoints) && c.moves < 1)
            std::abort();
    }
    return 0;
}
