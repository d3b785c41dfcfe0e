// The game in a window: opens SDL's window and sound, starts the game the way the device does,
// then runs the loop: window events to touches and lifecycle calls, frames paced at the game's
// interval, the frame shown letterboxed, the desktop host's work between frames.
#pragma once

#include "DesktopOptions.h"

namespace desktop {

class DesktopGame {
public:
    // Exit statuses beyond the script's (0 done, 1 a failed expect-scene, 2 a bad script).
    static constexpr int kNoWindow = 3;

    explicit DesktopGame(DesktopOptions options) : options_(std::move(options)) {}
    // Plays until Escape, closing the window, or the end of the script; returns the exit status.
    int run();

private:
    DesktopOptions options_;
};

} // namespace desktop
