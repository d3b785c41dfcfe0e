// The desktop game's command line.
#pragma once

#include <string>

namespace desktop {

struct DesktopOptions {
    int width = 960; // the game's window size in pixels
    int height = 640;
    bool fullscreen = false;
    std::string assets;   // asset root; the build's assets when not given
    std::string writable; // empty: the game's XDG data directory
    std::string script;   // empty: play with the mouse or fingers
    std::string trace;    // empty: no trace
    std::string shots;    // directory for the pictures of "shot"; empty: the working directory
    bool help = false;

    // Fills options from argv; false with the reason in *error for a bad command line.
    static bool parse(int argc, const char* const* argv, DesktopOptions* options, std::string* error);
    static const char* usage();
};

} // namespace desktop
