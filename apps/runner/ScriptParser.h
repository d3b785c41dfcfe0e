// Reads a playthrough script: one command a line, '#' starts a comment (except in the wire
// text of a host line, which is delivered verbatim).
#pragma once

#include "runner/ScriptCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

struct ScriptError {
    int line = 0;        // 1-based; 0 when the script itself cannot be read
    std::string message; // without the line
};

class ScriptParser {
public:
    // Moves of a drag when the line gives no count.
    static constexpr int kDefaultDragMoves = 20;

    // The commands of the whole text in order, or the first error (nothing runs then).
    static std::vector<ScriptCommand> parse(const std::string& text, ScriptError* error);
    // One line; nothing for a blank or comment-only line (error->message stays empty) or on
    // an error (error->message says why).
    static std::optional<ScriptCommand> parseLine(const std::string& line, int lineNumber, ScriptError* error);
    // The commands of a script file; false, with what the runners print in *message
    // ("menu.txt: cannot read the script", "menu.txt:3: unknown command 'fly'"), when the file
    // cannot be read or has a bad line.
    static bool readFile(const std::string& path, std::vector<ScriptCommand>* commands, std::string* message);
};

} // namespace runner
