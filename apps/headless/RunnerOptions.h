// The headless runner's command line.
#pragma once

#include <string>

namespace headless {

struct RunnerOptions {
    int width = 960;
    int height = 640;
    std::string assets;       // asset root; the build's assets when not given
    std::string writable;     // empty: a new temporary directory
    bool keepWritable = false;
    std::string script;       // empty: start the game, run one frame, stop
    std::string trace;        // empty: no trace
    std::string shots;        // directory for "shot" pictures; empty: relative to the working directory
    std::string sheet;        // contact sheet of the run's shots; empty: none
    bool hasSeed = false;
    unsigned seed = 0;
    bool draw = true;
    int renderThreads = 0;    // threads that draw each frame; 0: the engine's default
    bool autoHost = false;
    bool help = false;

    // Fills options from argv; false with the reason in *error for a bad command line.
    static bool parse(int argc, const char* const* argv, RunnerOptions* options, std::string* error);
    static const char* usage();
};

} // namespace headless
