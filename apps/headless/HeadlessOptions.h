// The headless runner's command line: what both runners take, and the headless runner's own
// (a kept writable directory, the contact sheet, the seed, drawing off, the drawing threads,
// the device-like host).
#pragma once

#include "runner/RunnerOptions.h"

#include <string>

namespace headless {

struct HeadlessOptions : runner::RunnerOptions {
    bool keepWritable = false; // the temporary writable directory stays, its path printed
    std::string sheet;         // contact sheet of the run's shots; empty: none
    bool hasSeed = false;
    unsigned seed = 0;
    bool draw = true;
    int renderThreads = 0; // threads that draw each frame; 0: the engine's default
    bool autoHost = false;

    // Fills options from argv; false with the reason in *error for a bad command line.
    static bool parse(int argc, const char* const* argv, HeadlessOptions* options, std::string* error);
    static const char* usage();

    // The session these options ask for, on the writable directory chosen.
    runner::GameSession::Config sessionConfig(const std::string& writableDir) const;
};

} // namespace headless
