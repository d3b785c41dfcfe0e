// One thing the desktop window tells the game, in the game's own terms: the pump turns the
// window system's events into these.
#pragma once

#include "director/SurfaceTouchMapper.h"

#include <vector>

namespace engine {

struct DesktopEvent {
    enum class Kind {
        Quit,           // the process was told to stop (an interrupt)
        CloseRequested, // the window's close button
        Key,            // a key went down
        Touches,        // pointer input, in game points
        ToBackground,   // the window lost its focus, or was minimised or hidden
        ToForeground,   // focused and shown again
        Redraw,         // uncovered or resized: the last picture is wanted again
        Other,          // nothing for the game
    };
    // The keys the game and its grown-up's question listen to.
    enum class Key { Escape, FullScreen, Backspace, Enter, Digit, Other };

    Kind kind = Kind::Other;
    Key key = Key::Other;
    int digit = 0;       // Key::Digit: 0..9, from the number row or the keypad
    bool repeat = false; // Key: held down, not a new press
    std::vector<SurfaceTouchMapper::TouchEvent> touches;
};

} // namespace engine
