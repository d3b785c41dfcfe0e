// The command line both runners read: the options they share with their defaults, the window
// size, and how the table of options words what it does not know or what lacks a value.
#include "runner/RunnerOptions.h"
#include "runner/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using runner::CommandLine;
using runner::RunnerOptions;

namespace {

// Passes argument lists to a CommandLine through one helper, which puts a program name in front
// because reading starts at the second entry, as with the arguments of main. An option is first
// registered with the variable it sets or with a function that judges its value, and reading then
// writes through these, so they must live as long as the command line is used. RunnerOptions
// registers the shared options with addTo and afterwards turns the values into a session's
// configuration. Mistakes are checked by their exact wording and by what they leave unchanged.
bool read(const CommandLine& line, std::vector<const char*> args, std::string* error)
{
    args.insert(args.begin(), "runner");
    return line.read(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, WindowSizesAreTwoSidesOf16To8192Pixels)
{
    // Five digits a side are the limit, leading zeros included: "00960" reads as 960, while
    // "000960" is refused although its value is the same. "99999" is short enough and fails on its
    // value.
    const struct {
        const char* text;
        bool ok;
        int width, height;
        // clang-format off
    } cases[] = {
        {"960x640", true, 960, 640},     {"16x8192", true, 16, 8192},   {"8192x16", true, 8192, 16},
        {"00960x640", true, 960, 640},   {"", false, 0, 0},             {"960", false, 0, 0},
        {"960x", false, 0, 0},           {"x640", false, 0, 0},         {"15x640", false, 0, 0},
        {"960x8193", false, 0, 0},       {"0x640", false, 0, 0},        {"-960x640", false, 0, 0},
        {"960X640", false, 0, 0},        {"960x640x2", false, 0, 0},    {"99999x640", false, 0, 0},
        {"000960x640", false, 0, 0},     {" 960x640", false, 0, 0},     {"960x640 ", false, 0, 0},
        {"+960x640", false, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // No accepted size can give -1, so a variable that was not written can be recognised.
        int w = -1;
        int h = -1;
        EXPECT_EQ(CommandLine::readWindowSize(c.text, &w, &h), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            // The telling case is "960x8193": its width is good, yet it must not be written before
            // the height has been judged.
            EXPECT_EQ(w, -1) << "a refused size changes nothing: " << c.text;
        }
    }
}

TEST(RunnerOptions, TheSharedOptionsAndTheirDefaults)
{
    RunnerOptions d;
    CommandLine none;
    d.addTo(none);
    std::string error;
    ASSERT_TRUE(read(none, {}, &error)) << error;
    EXPECT_EQ(d.width, 960);
    EXPECT_EQ(d.height, 640);
    EXPECT_TRUE(d.assets.empty() && d.writable.empty() && d.script.empty() && d.trace.empty() && d.shots.empty());
    EXPECT_FALSE(d.help);
    // The assets field itself stays empty and assetRoot works out the default when asked, so a
    // folder that was given can still be told from none.
    EXPECT_EQ(d.assetRoot(), PB_ASSET_DIR) << "no --assets: the build's assets";

    RunnerOptions o;
    CommandLine line;
    o.addTo(line);
    ASSERT_TRUE(read(
        line, {"--assets", "a", "--writable", "w", "--script", "s.txt", "--trace", "t.jsonl", "--shots", "shots", "-h"},
        &error))
        << error;
    // Joined into one text, so a value that landed in the wrong field shows in a single
    // comparison.
    EXPECT_EQ(o.assets + "|" + o.writable + "|" + o.script + "|" + o.trace + "|" + o.shots, "a|w|s.txt|t.jsonl|shots");
    EXPECT_TRUE(o.help);
    EXPECT_EQ(o.assetRoot(), "a");

    o.width = 1280;
    o.height = 720;
    // The writable directory comes from the argument and not from o.writable, which holds "w"
    // here.
    const runner::GameSession::Config c = o.sessionConfig("data/");
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);
    EXPECT_EQ(c.assetRoot, "a");
    EXPECT_EQ(c.writableDir, "data/");
    EXPECT_EQ(c.bannerHeight, 0) << "no banner unless one is asked for";
}

TEST(RunnerOptions, ABannerForTestsOfTheBannerRoomIsAHeightFrom0To1000Points)
{
    // Only plain digits are read: a leading zero does no harm, but a sign, a space or an exponent
    // is refused, so "1e2" does not count as 100.
    const struct {
        const char* value;
        bool ok;
        int height;
        // clang-format off
    } cases[] = {
        {"100", true, 100}, {"0", true, 0},   {"1000", true, 1000}, {"0100", true, 100}, {"1001", false, 0},
        {"-1", false, 0},   {"1e2", false, 0}, {"ten", false, 0},    {"10000", false, 0}, {" 1", false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RunnerOptions o;
        CommandLine line;
        o.addTo(line);
        std::string error;
        EXPECT_EQ(read(line, {"--banner", c.value}, &error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o.banner, c.height);
            EXPECT_EQ(o.sessionConfig("d/").bannerHeight, c.height);
        } else {
            // The field stays without a value until a height has been accepted, which keeps
            // "--banner 0" distinct from no banner option at all.
            EXPECT_FALSE(o.banner.has_value());
            EXPECT_EQ(error, std::string("--banner: '") + c.value + "' is not a height in points from 0 to 1000");
        }
    }
}

TEST(CommandLine, FlagsSetTheirValueAndALaterValueWins)
{
    bool draw = true;
    bool keep = false;
    std::string trace;
    CommandLine line;
    // The third argument is what the flag stores when it is met, so this one turns draw off;
    // --keep, registered without it, stores true.
    line.flag("--no-draw", &draw, false);
    line.flag("--keep", &keep);
    line.text("--trace", &trace);
    std::string error;
    ASSERT_TRUE(read(line, {"--trace", "a", "--no-draw", "--trace", "b", "--keep"}, &error)) << error;
    EXPECT_FALSE(draw);
    EXPECT_TRUE(keep);
    EXPECT_EQ(trace, "b");
}

TEST(CommandLine, MistakesAreNamedAndStopTheReading)
{
    std::string trace;
    bool keep = false;
    CommandLine line;
    line.text("--trace", &trace);
    line.flag("--keep", &keep);
    // An option with a check of its own: returning false refuses the value, and the text put in
    // why reaches the caller of read unchanged.
    line.value("--seed", [](const std::string& value, std::string* why) {
        *why = "--seed: '" + value + "' is not a whole number";
        return false;
    });
    // Where --keep follows the mistake, it shows whether reading went on. An empty text counts as
    // no value, so --trace followed by "" gets the same words as --trace at the end of the line.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--fast", "--keep"}, "unknown option '--fast'"},
        {{"menu.txt", "--keep"}, "unknown option 'menu.txt'"},
        {{"--keep=1"}, "unknown option '--keep=1'"},
        {{"--trace"}, "--trace needs a value"},
        {{"--trace", "", "--keep"}, "--trace needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x", "--keep"}, "--seed: 'x' is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        // The cases share one command line and so one keep; it is cleared each time so that a case
        // is judged by its own reading alone.
        keep = false;
        std::string error;
        EXPECT_FALSE(read(line, c.args, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(keep) << "nothing after the mistake is read";
    }
}

} // namespace
