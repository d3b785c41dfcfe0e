// The files one run of the game works with, made ready before the game starts, with the words
// both runners print when one cannot be had: the script (read first, so that a bad one costs
// nothing else), the trace, and the writable directory.
#pragma once

#include "runner/ScriptCommand.h"
#include "runner/TemporaryDirectory.h"
#include "runner/TraceWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {

class RunFiles {
public:
    // program names the runner in its messages ("pebblebrook-headless").
    explicit RunFiles(std::string program) : program_(std::move(program)) {}

    // Reads and parses the script (no path: no commands); false, the reason printed, when it
    // cannot be read or has a bad line.
    bool readScript(const std::string& path);
    // Opens the trace (no path: events are dropped); false, the reason printed, when it cannot
    // be created.
    bool openTrace(const std::string& path);
    // The writable directory: dir, or when it is empty a new temporary one, removed with the
    // run unless kept (its path printed then). False, the reason printed, when no temporary
    // directory can be made.
    bool chooseWritable(const std::string& dir, bool keep);

    std::vector<ScriptCommand>& commands() { return commands_; }
    TraceWriter& trace() { return trace_; }
    // Ends with a separator.
    const std::string& writable() const { return writable_; }

private:
    std::string program_;
    std::vector<ScriptCommand> commands_;
    std::optional<TemporaryDirectory> temporary_;
    std::string writable_;
    TraceWriter trace_;
};

} // namespace runner
