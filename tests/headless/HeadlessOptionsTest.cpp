// The headless runner's command line: defaults, every option, and the mistakes it refuses.
#include "HeadlessOptions.h"

#include <gtest/gtest.h>

#include <vector>

using headless::HeadlessOptions;

namespace {

// Both tests send their argument lists through this helper, which builds the count and pointer
// array that HeadlessOptions::parse takes and passes its result back. The first test reads the
// options left by accepted command lines and what sessionConfig makes of them. The second expects
// false and a matching reason in the error text. The list is taken by value, so changing it here
// leaves the caller's copy alone.
bool parse(std::vector<const char*> args, HeadlessOptions* o, std::string* error)
{
    // Slot 0 holds the program name, as in main's argv, so an empty list still gives a count of 1
    // and the first real option sits at index 1.
    args.insert(args.begin(), "pebblebrook-headless");
    return HeadlessOptions::parse(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(HeadlessOptions, DefaultsAndEveryOption)
{
    HeadlessOptions d;
    std::string error;
    ASSERT_TRUE(parse({}, &d, &error));
    EXPECT_EQ(d.width, 960);
    EXPECT_EQ(d.height, 640);
    EXPECT_TRUE(d.draw);
    EXPECT_FALSE(d.autoHost);
    EXPECT_FALSE(d.hasSeed);
    EXPECT_EQ(d.renderThreads, 0);
    EXPECT_TRUE(d.writable.empty());
    // An optional keeps "not given" apart from an explicit off, and sessionConfig must carry that
    // difference through.
    EXPECT_FALSE(d.repeatPrompts.has_value()) << "the setting is left as stored";
    EXPECT_FALSE(d.sessionConfig("w/").repeatPrompts.has_value());

    HeadlessOptions o;
    ASSERT_TRUE(parse({"--size",     "1920x1080",
                       "--assets",   "a",
                       "--writable", "w",
                       "--script",   "s.txt",
                       "--trace",    "t.jsonl",
                       "--shots",    "shots",
                       "--sheet",    "sheet.png",
                       "--seed",     "42",
                       "--no-draw",  "--auto-host",
                       "--keep",     "--render-threads",
                       "3",          "--repeat-prompts",
                       "off"},
                      &o, &error))
        << error;
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.shots, "shots");
    EXPECT_EQ(o.sheet, "sheet.png");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FALSE(o.draw);
    EXPECT_TRUE(o.autoHost);
    EXPECT_TRUE(o.keepWritable);
    EXPECT_EQ(o.renderThreads, 3);
    // Comparing an optional with false holds only when it contains false, so an option left unset
    // would fail here.
    EXPECT_EQ(o.repeatPrompts, false);
    EXPECT_EQ(o.sessionConfig("w/").repeatPrompts, false);
    HeadlessOptions on;
    ASSERT_TRUE(parse({"--repeat-prompts", "on"}, &on, &error)) << error;
    EXPECT_EQ(on.repeatPrompts, true);

    // A banner is the host's answer: it answers like --auto-host, with that height.
    EXPECT_TRUE(d.sessionConfig("w/").bannerHeight == 0 && !d.sessionConfig("w/").autoHost);
    // A fresh object, so autoHost can only come from --banner.
    HeadlessOptions banner;
    ASSERT_TRUE(parse({"--banner", "100"}, &banner, &error)) << error;
    EXPECT_TRUE(banner.sessionConfig("w/").autoHost);
    EXPECT_EQ(banner.sessionConfig("w/").bannerHeight, 100);
    EXPECT_EQ(o.sessionConfig("w/").bannerHeight, 0) << "--auto-host alone: no banner";

    HeadlessOptions h;
    // Asking for help counts as a successful parse, so callers must look at the help flag too.
    ASSERT_TRUE(parse({"--help"}, &h, &error));
    EXPECT_TRUE(h.help);
}

TEST(HeadlessOptions, RefusesBadCommandLines)
{
    // Each row pairs arguments with a fragment of the expected error. Several sit just past a
    // limit: 4294967296 is 2^32, one above the largest 32-bit unsigned value, and 0 and 17 flank
    // the 1 to 16 thread range. So 0 render threads is the default but cannot be asked for by
    // option.
    const struct {
        std::vector<const char*> args;
        const char* reason;
    } cases[] = {
        {{"--size"}, "needs a value"},
        {{"--size", "960"}, "not WIDTHxHEIGHT"},
        {{"--size", "960x"}, "not WIDTHxHEIGHT"},
        {{"--size", "x640"}, "not WIDTHxHEIGHT"},
        {{"--size", "0x640"}, "not WIDTHxHEIGHT"},
        {{"--size", "-960x640"}, "not WIDTHxHEIGHT"},
        {{"--size", "99999x640"}, "not WIDTHxHEIGHT"},
        {{"--size", "960X640"}, "not WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "not a whole number"},
        {{"--seed", "4294967296"}, "not a whole number"},
        {{"--seed", "1.5"}, "not a whole number"},
        {{"--render-threads", "0"}, "not a whole number from 1 to 16"},
        {{"--render-threads", "17"}, "not a whole number from 1 to 16"},
        {{"--render-threads", "two"}, "not a whole number from 1 to 16"},
        {{"--repeat-prompts", "no"}, "is not on or off"},
        {{"--repeat-prompts"}, "needs a value"},
        {{"--script"}, "needs a value"},
        {{"--trace", ""}, "needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"menu.txt"}, "unknown option 'menu.txt'"},
    };
    for (const auto& c : cases) {
        // Names the row's option on failure; front() needs every row to have at least one
        // argument.
        SCOPED_TRACE(c.args.front());
        HeadlessOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, &o, &error));
        // A substring match leaves the rest of the message free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
