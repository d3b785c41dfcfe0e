/*
 * Holds the desktop program's help text and reads its command line into DesktopOptions. parse()
 * registers the options of addTo() and then two of its own on a CommandLine, whose read() goes
 * through the arguments. The help text is written by hand, so an option, default or exit status
 * changed elsewhere must be changed there too.
 */
#include "DesktopOptions.h"

#include "runner/CommandLine.h"

namespace desktop {

const char* DesktopOptions::usage()
{
    // The pieces are joined into one literal, so each line has to bring its own line end.
    return "usage: pebblebrook [options]\n"
           "Plays the game in a window, with the mouse or a touch screen.\n"
           "\n"
           "  --size WxH        the game's window size in pixels (default 960x640); the window\n"
           "                    itself may be resized, the game is then scaled to fit\n"
           "  --fullscreen      start full screen (F11 switches)\n"
           "  --assets DIR      asset root (default: the pack installed beside the program,\n"
           "                    else the build's)\n"
           "  --writable DIR    where settings and the photo are kept\n"
           "                    (default: $XDG_DATA_HOME/pebblebrook, else ~/.local/share/pebblebrook)\n"
           "  --script FILE     play a script of the headless runner in real time, then quit;\n"
           "                    the mouse and the window's focus are not listened to meanwhile\n"
           "  --trace FILE      write the trace, one JSON object a line\n"
           "  --shots DIR       directory for the pictures of 'shot' (default: the working directory)\n"
           "  --repeat-prompts on|off  the setting \"repeatPrompts\", kept: a scene says its\n"
           "                    prompt again when nothing is touched for 15 s (default on)\n"
           "  --banner N        the host reports a banner N points high (default none: the\n"
           "                    game fills the window), for tests of the banner room\n"
           "  --help            this text\n"
           "\n"
           "Escape and the window's close button ask a grown-up's question (a multiplication)\n"
           "before the game ends; so does every web link before it opens. A script run ends by\n"
           "itself, and Escape ends it at once.\n"
           "\n"
           "Exit status: 0 done, 1 a failed expect-scene, 2 a bad command line or script,\n"
           "3 no window could be opened.\n";
}

// The size handler writes straight into *o while read() runs, so after a false return *o may hold
// values from arguments read before the bad one. o must not be null.
bool DesktopOptions::parse(int argc, const char* const* argv, DesktopOptions* o, std::string* error)
{
    runner::CommandLine line;
    o->addTo(line);
    line.value("--size", [o](const std::string& value, std::string* why) {
        // "800x600" gives width 800 and height 600. For a bad size the reason goes to *why, and
        // false refuses the argument.
        if (runner::CommandLine::readWindowSize(value, &o->width, &o->height)) return true;
        *why = "bad size '" + value + "' (WxH, each side 16 to 8192)";
        return false;
    });
    line.flag("--fullscreen", &o->fullscreen);
    return line.read(argc, argv, error);
}

} // namespace desktop
