// The desktop game's command line: what both runners take, and full screen.
#pragma once

#include "runner/RunnerOptions.h"

#include <string>

namespace desktop {

// width and height are the game's window; writable empty: the game's XDG data directory;
// script empty: play with the mouse or fingers.
struct DesktopOptions : runner::RunnerOptions {
    bool fullscreen = false;

    // Fills options from argv; false with the reason in *error for a bad command line.
    static bool parse(int argc, const char* const* argv, DesktopOptions* options, std::string* error);
    static const char* usage();
};

} // namespace desktop
