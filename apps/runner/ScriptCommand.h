// One line of a playthrough script, parsed: what to do and with which values.
#pragma once

#include <string>

namespace runner {

enum class ScriptVerb {
    Wait,       // seconds
    TapPoint,   // design point (x1, y1)
    TapNode,    // node name
    DragNode,   // node name to design point (x2, y2) in moves steps
    DragPoints, // design point (x1, y1) to (x2, y2) in moves steps
    Down,       // design point (x1, y1)
    Move,
    Up,
    Cancel,
    Host, // text: the wire message, verbatim
    Background,
    Foreground,
    Shot, // text: the picture's file name
    Dump,
    ExpectScene, // text: the scene name
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Dump;
    int line = 0;       // 1-based line of the script
    double seconds = 0; // wait
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int moves = 0;    // drags
    std::string text; // node name, wire text, file name or scene name
};

} // namespace runner
