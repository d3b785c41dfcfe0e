/*
 * Reads argv by hand in one pass from left to right and fills a RunnerOptions. Each argument is
 * looked up among the flags first, then among the options that take a value, which also use up the
 * next argument. Sizes, seeds and thread counts go through small parsers that write their result
 * only when the whole text is valid. The first bad argument ends the pass with a reason in *error,
 * but fields set by earlier arguments keep their new values, so the options should not be used
 * after false. When an option is repeated, the last one wins.
 */
#include "RunnerOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace headless {

namespace {

// Window sides the runner accepts, in pixels.
constexpr long kMinSide = 16;
constexpr long kMaxSide = 8192;

bool parseSize(const std::string& s, int* w, int* h)
{
    // x is also the number of characters in the width: "960x640" gives 3, leaving three for the
    // height. An 'x' at either end means that a side is missing.
    const std::size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only the first 'x' is exempt, so "1x2x3" fails at the second, and signs and blanks fail
        // as well.
        if (i != x && (s[i] < '0' || s[i] > '9')) return false;
    }
    // At most five digits a side keeps both strtol calls in range even where long has 32 bits.
    // Leading zeros count: "00960" passes, "000960" does not.
    if (x > 5 || s.size() - x - 1 > 5) return false;
    const long width = std::strtol(s.substr(0, x).c_str(), nullptr, 10);
    const long height = std::strtol(s.substr(x + 1).c_str(), nullptr, 10);
    // Both sides are checked before either is stored, so a bad height can't leave a new width
    // behind.
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide) return false;
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

bool parseSeed(const std::string& s, unsigned* seed)
{
    // The length limit comes before the conversion: no ten-digit number can overflow unsigned long
    // long, so the range check below sees the true value.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s) {
        // This also keeps out "-1", which strtoull would accept and wrap to a huge number.
        if (c < '0' || c > '9') return false;
    }
    const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    // For example, 4294967296 has ten digits but would become 0 in the cast.
    if (v > 0xFFFFFFFFull) return false;
    *seed = static_cast<unsigned>(v);
    return true;
}

bool parseThreads(const std::string& s, int* threads)
{
    // With at most two digits atoi can't overflow, and "016" is refused for its length alone.
    if (s.empty() || s.size() > 2) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    const int v = std::atoi(s.c_str());
    // What gets through the digit check is 0 to 99, so this turns away 0 and 17 to 99.
    if (v < 1 || v > 16) return false;
    *threads = v;
    return true;
}

} // namespace

const char* RunnerOptions::usage()
{
    return "usage: pebblebrook-headless [options]\n"
           "Starts the game on a window in memory and plays a script of touches and waits.\n"
           "\n"
           "  --size WxH        window size in pixels (default 960x640)\n"
           "  --assets DIR      asset root (default: the build's assets)\n"
           "  --writable DIR    writable directory; settings persist there across runs\n"
           "                    (default: a new temporary directory, removed at exit)\n"
           "  --keep            keep the temporary writable directory and print its path\n"
           "  --script FILE     the script to play (default: start, one frame, stop)\n"
           "  --trace FILE      write the trace, one JSON object a line\n"
           "  --shots DIR       directory for the pictures of 'shot' (default: the working directory)\n"
           "  --sheet FILE.png  write a contact sheet of every shot of the run\n"
           "  --seed N          seed of the particle emitters\n"
           "  --no-draw         skip drawing frames (shots still draw)\n"
           "  --render-threads N  threads that draw each frame, 1 to 16, each a band of its\n"
           "                    rows (default: the processor's, at most 4); the pictures\n"
           "                    are the same whatever the number\n"
           "  --auto-host       answer host messages like a device: the banner height 100\n"
           "                    0.5 s after \"loadAdMobBanner\", \"returnFromAD\" 1 s after\n"
           "                    \"loadAdMobInterstitial\"\n"
           "  --help            this text\n"
           "\n"
           "Script, one command a line, '#' starts a comment:\n"
           "  wait S                  advance S seconds of game time (whole frames of 1/60 s)\n"
           "  tap X Y | tap @NAME     touch down and up at a design point or a node's centre\n"
           "  drag @NAME X Y [N]      down on the node, N moves (default 20, one a frame), up\n"
           "  drag X1 Y1 X2 Y2 [N]\n"
           "  down X Y | move X Y | up X Y | cancel X Y\n"
           "  host TEXT               deliver the rest of the line as one wire message\n"
           "  background | foreground\n"
           "  shot FILE.png           save the current frame\n"
           "  dump                    write every named node of the running scene to the trace\n"
           "  expect-scene NAME       fail (exit 1) unless NAME is the running scene\n"
           "Points are in the 960 x 640 design space. A node name with blanks is quoted: @\"a b\".\n"
           "Exit status: 0 done, 1 a failed expect-scene, 2 a bad command line or script.\n";
}

bool RunnerOptions::parse(int argc, const char* const* argv, RunnerOptions* o, std::string* error)
{
    struct ValueOption {
        const char* name;
        // A pointer to member names a field without an object; o->*(p.field) later applies it to
        // the caller's options. A new path option therefore needs only a row in kPaths and its
        // line in usage().
        std::string RunnerOptions::*field;
    };
    static const ValueOption kPaths[] = {
        {"--assets", &RunnerOptions::assets},   {"--writable", &RunnerOptions::writable},
        {"--script", &RunnerOptions::script},   {"--trace", &RunnerOptions::trace},
        {"--shots", &RunnerOptions::shots},     {"--sheet", &RunnerOptions::sheet},
    };
    struct FlagOption {
        const char* name;
        bool RunnerOptions::*field;
        // The value to store, so one table can both set and clear: "--no-draw" puts false in draw,
        // the others put true in theirs.
        bool value;
    };
    static const FlagOption kFlags[] = {
        {"--no-draw", &RunnerOptions::draw, false},
        {"--auto-host", &RunnerOptions::autoHost, true},
        {"--keep", &RunnerOptions::keepWritable, true},
        {"--help", &RunnerOptions::help, true},
        {"-h", &RunnerOptions::help, true},
    };

    // argv[0] is the program's name, so options start at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        for (const FlagOption& f : kFlags) {
            if (arg == f.name) {
                // --help is only recorded and the pass goes on, so an unknown option after it
                // still makes parse fail.
                o->*(f.field) = f.value;
                known = true;
            }
        }
        if (known) continue;

        // The options with checked values are listed here and again in the chain below. One added
        // only here would reach the last branch, match no path there and be dropped without an
        // error.
        const bool takesValue = arg == "--size" || arg == "--seed" || arg == "--render-threads" ||
                                std::any_of(std::begin(kPaths), std::end(kPaths),
                                            [&](const ValueOption& p) { return arg == p.name; });
        if (!takesValue) {
            *error = "unknown option '" + arg + "'";
            return false;
        }
        // Tested before the index moves, so an option at the end of argv never reads past it.
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--script --keep" sets the script
        // to "--keep" and leaves keepWritable alone. The extra step of i stops the loop from
        // reading it as an option.
        const std::string value = argv[++i];
        if (arg == "--size") {
            if (!parseSize(value, &o->width, &o->height)) {
                *error = "--size: '" + value + "' is not WIDTHxHEIGHT in pixels (16 to 8192 each)";
                return false;
            }
        } else if (arg == "--seed") {
            if (!parseSeed(value, &o->seed)) {
                *error = "--seed: '" + value + "' is not a whole number from 0 to 4294967295";
                return false;
            }
            // Records that a seed was given, since 0 is both a valid seed and the field's default.
            o->hasSeed = true;
        } else if (arg == "--render-threads") {
            if (!parseThreads(value, &o->renderThreads)) {
                *error = "--render-threads: '" + value + "' is not a whole number from 1 to 16";
                return false;
            }
        } else {
            // An empty path is an error because an empty field already means "not given";
            // accepting it would silently select the default.
            if (value.empty()) {
                *error = arg + " needs a value";
                return false;
            }
            for (const ValueOption& p : kPaths) {
                if (arg == p.name) o->*(p.field) = value;
            }
        }
    }
    return true;
}

} // namespace headless
