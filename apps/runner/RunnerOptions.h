// What both runners take from their command lines: the game's window size, the asset and
// writable folders, the script to play, the trace to write and the folder for its shots.
#pragma once

#include "runner/GameSession.h"

#include <optional>
#include <string>

namespace runner {

class CommandLine;

struct RunnerOptions {
    int width = 960; // the game's window in pixels
    int height = 640;
    std::string assets;   // asset root; empty: the installed or the build's assets
    std::string writable; // writable directory; empty: the runner's own choice
    std::string script;   // empty: no script
    std::string trace;    // empty: no trace
    std::string shots;    // directory for "shot" pictures; empty: the working directory
    // The game's "repeatPrompts" setting for this run ("--repeat-prompts on|off"); none: as
    // stored.
    std::optional<bool> repeatPrompts;
    // A banner this many points high ("--banner N"), for tests of the banner room: the host
    // answers the banner request with it. None: no banner (the host answers 0).
    std::optional<int> banner;
    bool help = false;

    // Adds --assets, --writable, --script, --trace, --shots, --repeat-prompts, --banner, --help
    // and -h to a command line.
    // (Each runner adds --size itself, with its own words for a bad one.)
    void addTo(CommandLine& line);
    // The asset root to play with: the one given, else the installed pack beside the program,
    // else (for the build's own programs) the build's.
    std::string assetRoot() const;
    // The session's window, folders, prompts and banner; the rest of it keeps its defaults.
    GameSession::Config sessionConfig(const std::string& writableDir) const;
};

} // namespace runner
