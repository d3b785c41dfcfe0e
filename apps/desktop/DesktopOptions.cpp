#include "DesktopOptions.h"

#include <cstdlib>

namespace desktop {

namespace {

// Window sides the game accepts, in pixels.
constexpr long kMinSide = 16;
constexpr long kMaxSide = 8192;

bool digitsOnly(const std::string& s)
{
    if (s.empty() || s.size() > 5) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool parseSize(const std::string& s, int* w, int* h)
{
    const std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string ws = s.substr(0, x);
    const std::string hs = s.substr(x + 1);
    if (!digitsOnly(ws) || !digitsOnly(hs)) return false;
    const long width = std::strtol(ws.c_str(), nullptr, 10);
    const long height = std::strtol(hs.c_str(), nullptr, 10);
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide) return false;
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

} // namespace

const char* DesktopOptions::usage()
{
    return "usage: pebblebrook [options]\n"
           "Plays the game in a window, with the mouse or a touch screen.\n"
           "\n"
           "  --size WxH        the game's window size in pixels (default 960x640); the window\n"
           "                    itself may be resized, the game is then scaled to fit\n"
           "  --fullscreen      start full screen (F11 switches; Escape quits)\n"
           "  --assets DIR      asset root (default: the build's assets)\n"
           "  --writable DIR    where settings and the photo are kept\n"
           "                    (default: $XDG_DATA_HOME/pebblebrook, else ~/.local/share/pebblebrook)\n"
           "  --script FILE     play a script of the headless runner in real time, then quit;\n"
           "                    the mouse and the window's focus are not listened to meanwhile\n"
           "  --trace FILE      write the trace, one JSON object a line\n"
           "  --shots DIR       directory for the pictures of 'shot' (default: the working directory)\n"
           "  --help            this text\n"
           "\n"
           "Exit status: 0 done, 1 a failed expect-scene, 2 a bad command line or script,\n"
           "3 no window could be opened.\n";
}

bool DesktopOptions::parse(int argc, const char* const* argv, DesktopOptions* o, std::string* error)
{
    struct ValueOption {
        const char* name;
        std::string DesktopOptions::*field;
    };
    static const ValueOption kValues[] = {
        {"--assets", &DesktopOptions::assets}, {"--writable", &DesktopOptions::writable},
        {"--script", &DesktopOptions::script}, {"--trace", &DesktopOptions::trace},
        {"--shots", &DesktopOptions::shots},
    };
    struct FlagOption {
        const char* name;
        bool DesktopOptions::*field;
    };
    static const FlagOption kFlags[] = {
        {"--fullscreen", &DesktopOptions::fullscreen},
        {"--help", &DesktopOptions::help},
        {"-h", &DesktopOptions::help},
    };

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        for (const FlagOption& f : kFlags) {
            if (arg == f.name) {
                o->*(f.field) = true;
                known = true;
            }
        }
        if (known) continue;
        const bool isSize = arg == "--size";
        const ValueOption* value = nullptr;
        for (const ValueOption& v : kValues) {
            if (arg == v.name) value = &v;
        }
        if (!isSize && !value) {
            *error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        const std::string v = argv[++i];
        if (isSize) {
            if (!parseSize(v, &o->width, &o->height)) {
                *error = "bad size '" + v + "' (WxH, each side 16 to 8192)";
                return false;
            }
        } else if (v.empty()) {
            *error = arg + " needs a value";
            return false;
        } else {
            o->*(value->field) = v;
        }
    }
    return true;
}

} // namespace desktop
