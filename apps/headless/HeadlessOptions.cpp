/*
 * Adds the headless runner's own options to the command line both runners share, and turns the
 * outcome into a session configuration. parse registers every option on one local CommandLine, the
 * shared ones through addTo, and then a single read goes over argv. The handlers hold the caller's
 * options pointer and write through it, so there is no second structure to copy back.
 * sessionConfig works in the same layers: the base fills its part first and this code sets its own
 * fields on top.
 */
#include "HeadlessOptions.h"

#include "runner/CommandLine.h"

#include <cstdlib>

namespace headless {

namespace {

bool parseSeed(const std::string& s, unsigned* seed)
{
    // Ten digits are enough for 4294967295, and the limit keeps strtoull far from overflow, so no
    // errno check is needed. An empty string must be refused here because strtoull would turn it
    // into 0.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s) {
        // strtoull on its own would accept leading blanks and a sign, and would stop quietly at
        // the first other character: "12ab" would pass as 12.
        if (c < '0' || c > '9') return false;
    }
    const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    // Ten digits can still exceed 32 bits: 9999999999 gets this far, and the cast below would wrap
    // it to another seed.
    if (v > 0xFFFFFFFFull) return false;
    *seed = static_cast<unsigned>(v);
    return true;
}

bool parseThreads(const std::string& s, int* threads)
{
    // Two characters cover the largest count, 16, and keep atoi within range. A leading zero is
    // allowed, so "08" reads as 8.
    if (s.empty() || s.size() > 2) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    const int v = std::atoi(s.c_str());
    // 0 is refused because the field uses it to mean that no count was chosen. The limits are
    // repeated in the error text in parse and in usage, so change them together.
    if (v < 1 || v > 16) return false;
    *threads = v;
    return true;
}

} // namespace

const char* HeadlessOptions::usage()
{
    // The ranges and defaults in this text are typed by hand, not built from the constants or
    // fields, so a changed limit or default has to be changed here too.
    return "usage: pebblebrook-headless [options]\n"
           "Starts the game on a window in memory and plays a script of touches and waits.\n"
           "\n"
           "  --size WxH        window size in pixels (default 960x640)\n"
           "  --assets DIR      asset root (default: the pack installed beside the program,\n"
           "                    else the build's)\n"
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
           "  --auto-host       answer host messages like our hosts: the banner height 0 (no\n"
           "                    banner) 0.5 s after \"loadAdMobBanner\", \"returnFromAD\" 1 s\n"
           "                    after \"loadAdMobInterstitial\"\n"
           "  --banner N        as --auto-host, with a banner N points high (0 to 1000): the\n"
           "                    game makes room for it, for tests of the banner room\n"
           "  --repeat-prompts on|off  the setting \"repeatPrompts\" for this run: a scene\n"
           "                    says its prompt again when nothing is touched for 15 s\n"
           "                    (default: as the writable directory's settings hold it, on)\n"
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
           "Points are in the 960 x 640 design space of the running scene (where a banner's room\n"
           "squeezes the scene, a point moves with its pictures). A node name with blanks is\n"
           "quoted: @\"a b\".\n"
           "Exit status: 0 done, 1 a failed expect-scene, 2 a bad command line or script.\n";
}

bool HeadlessOptions::parse(int argc, const char* const* argv, HeadlessOptions* o, std::string* error)
{
    runner::CommandLine line;
    // The shared options go on the same line object, so both sets can be mixed in any order in
    // argv.
    o->addTo(line);
    line.value("--size", [o](const std::string& value, std::string* why) {
        if (runner::CommandLine::readWindowSize(value, &o->width, &o->height)) return true;
        *why = "--size: '" + value + "' is not WIDTHxHEIGHT in pixels (16 to 8192 each)";
        return false;
    });
    // A refused value leaves seed and hasSeed untouched, since parseSeed writes only on success.
    line.value("--seed", [o](const std::string& value, std::string* why) {
        if (!parseSeed(value, &o->seed)) {
            *why = "--seed: '" + value + "' is not a whole number from 0 to 4294967295";
            return false;
        }
        // Needed to tell "--seed 0" from no seed at all, as seed is 0 in both cases.
        o->hasSeed = true;
        return true;
    });
    line.value("--render-threads", [o](const std::string& value, std::string* why) {
        if (parseThreads(value, &o->renderThreads)) return true;
        *why = "--render-threads: '" + value + "' is not a whole number from 1 to 16";
        return false;
    });
    line.text("--sheet", &o->sheet);
    // draw starts out true, so this flag has to store false; the other flags here turn a field on.
    line.flag("--no-draw", &o->draw, false);
    line.flag("--auto-host", &o->autoHost);
    line.flag("--keep", &o->keepWritable);
    // Everything above only registers options; argv is looked at here, while the handlers'
    // captured pointer is still valid.
    return line.read(argc, argv, error);
}

runner::GameSession::Config HeadlessOptions::sessionConfig(const std::string& writableDir) const
{
    // The base call is qualified because this method has the same name; unqualified, it would call
    // itself without end.
    runner::GameSession::Config config = RunnerOptions::sessionConfig(writableDir);
    config.draw = draw;
    // A banner is the host's answer: asking for one answers like --auto-host.
    config.autoHost = autoHost || banner.has_value();
    config.hasSeed = hasSeed;
    config.seed = seed;
    config.renderThreads = renderThreads;
    return config;
}

} // namespace headless
