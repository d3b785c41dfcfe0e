// The runner as a command: exit statuses and messages for bad command lines and scripts,
// window sizes, drawing off, the device-like host, and where settings live between runs.
#include "RunnerProcess.h"
#include "runner/TemporaryDirectory.h"

#include "render/Image.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using runner::TemporaryDirectory;
using runner_process::readAll;
using runner_process::str;

// Ends in a newline so it can be spliced between other script lines. The height travels as a
// quoted string in "bundleid", the form in which the runner's own answer is looked for below.
const std::string kBannerAnswer =
    "host {\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}\n";

// Returns the full path, ready for --script. The file name matters to callers that check messages,
// since the runner names a bad line by path and number.
std::string writeScript(const TemporaryDirectory& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.path() + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the runner opens it.
    std::ofstream(path) << text;
    return path;
}

// Names come in whatever order readdir gives. A directory that cannot be opened yields an empty
// list, just like an empty one, so a caller that checks for emptiness must first be sure the
// directory exists.
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

// True for directories as well as files; any failure of stat counts as absent.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

TEST(RunnerCommandLine, BadScriptsAndLinesStopTheRunWithTheirLineNamed)
{
    const struct {
        const char* script;
        int status;
        const char* message;
        bool ran; // whether the game started (a bad script is refused before anything runs)
    } cases[] = {
        {"wait 1\nfly 2\n", 2, "bad.txt:2: unknown command 'fly'", false},
        {"wait 1\n\n# a comment\ntap 1\n", 2, "bad.txt:4: tap: missing values", false},
        {"shot menu.bmp\n", 2, "bad.txt:1: shot: 'menu.bmp' is not a .png file name", false},
        {"wait 0.1\ntap @nobody\nwait 1\n", 2, "bad.txt:2: no node named 'nobody' in the running scene MainMenu", true},
        {"wait 0.1\ndrag @nobody 1 2\n", 2, "bad.txt:2: no node named 'nobody'", true},
        {"expect-scene GamePlaySceneDrying\n", 1,
         "bad.txt:1: expected the scene GamePlaySceneDrying, but MainMenu is running", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh directory for each row, so a trace found afterwards can only come from that
        // row's run.
        TemporaryDirectory dir("pb-cli-");
        const std::string trace = dir.path() + "t.jsonl";
        const int status = runner_process::run(
            {"--script", writeScript(dir, "bad.txt", c.script), "--trace", trace, "--no-draw"}, dir.path() + "err.txt");
        EXPECT_EQ(status, c.status);
        const std::string err = readAll(dir.path() + "err.txt");
        // The message must start with the script's whole path, which is the directory followed by
        // the row's "bad.txt:line" text.
        EXPECT_NE(err.find(std::string(dir.path()) + c.message), std::string::npos) << runner_process::tail(err);
        // The trace file serves as the sign that the game started: a script refused while being
        // read must leave none behind.
        EXPECT_EQ(exists(trace), c.ran);
    }
}

TEST(RunnerCommandLine, OptionsItRefusesAndHelp)
{
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message; // in standard error; "" for none
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--size", "960by640"}, 2, "--size: '960by640' is not WIDTHxHEIGHT"},
        {{"--script", "/nonexistent-script-of-pebblebrook.txt"}, 2, "cannot read the script"},
        {{"--trace", "/nonexistent-dir-of-pebblebrook/t.jsonl"}, 2, "cannot create the trace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        TemporaryDirectory dir("pb-cli-");
        EXPECT_EQ(runner_process::run(c.args, dir.path() + "err.txt"), c.status);
        EXPECT_NE(readAll(dir.path() + "err.txt").find(c.message), std::string::npos);
    }
}

struct SizeCase {
    const char* size;
    int width, height;
    bool draw;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside SizeCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const SizeCase& s, std::ostream* os) { *os << s.size << (s.draw ? "" : " --no-draw"); }

class MenuAtWindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MenuAtWindowSize, PlaysAndShootsAtTheWindowSize)
{
    const SizeCase s = GetParam();
    TemporaryDirectory dir("pb-size-");
    std::vector<std::string> args = {"--script", std::string(PB_SOURCE_DIR) + "/scripts/play/menu.txt",
                                     "--size",   s.size,
                                     "--trace",  dir.path() + "t.jsonl",
                                     "--shots",  dir.path() + "shots",
                                     "--sheet",  dir.path() + "sheet.png",
                                     "--assets", PB_ASSET_DIR,
                                     "--banner", "100"};
    if (!s.draw) args.push_back("--no-draw");
    const int status = runner_process::run(args, dir.path() + "err.txt");
    ASSERT_EQ(status, 0) << runner_process::tail(readAll(dir.path() + "err.txt"));

    // These names are the ones menu.txt gives its shots, so renaming a shot there means changing
    // this list too.
    for (const char* shot : {"menu-1-start.png", "menu-2-notice.png", "menu-3-links-sent.png"}) {
        SCOPED_TRACE(shot);
        const std::optional<engine::Frame> f = engine::Image::loadPng(dir.path() + "shots/" + shot);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->width(), s.width);
        EXPECT_EQ(f->height(), s.height);
        // Something was drawn: the middle of the screen is not the black of an empty frame.
        const engine::Color4B mid = f->pixel(s.width / 2, s.height / 2);
        EXPECT_GT(mid.r + mid.g + mid.b, 0);
    }
    EXPECT_TRUE(engine::Image::loadPng(dir.path() + "sheet.png").has_value());
    // The banner room is worked out from this window's height: 100 of its points.
    const std::string trace = readAll(dir.path() + "t.jsonl");
    EXPECT_NE(trace.find("device scene height " + std::to_string(s.height)), std::string::npos);
    char scale[64];
    // %f prints six decimals, as the trace text does. For a window 640 high this is 1 - 100/640,
    // "scale of scene 0.843750"; for 720 it is 0.861111.
    std::snprintf(scale, sizeof scale, "scale of scene %f", 1.0 - 100.0 / s.height);
    EXPECT_NE(trace.find(scale), std::string::npos) << scale;
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuAtWindowSize,
                         // Shots draw even with drawing off; the big windows skip the other frames,
                         // which only cost time (the playthroughs draw every frame).
                         ::testing::Values(SizeCase{"960x640", 960, 640, true}, SizeCase{"1280x720", 1280, 720, false},
                                           SizeCase{"1920x1080", 1920, 1080, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // suffix differs from the "--no-draw" that PrintTo shows:
                             // "1280x720_no_draw".
                             return std::string(info.param.size) + (info.param.draw ? "" : "_no_draw");
                         });

TEST(RunnerCommandLine, TheHostAnswersTheBannerAfterHalfASecondWithNoBannerUnlessOneIsAskedFor)
{
    // --auto-host answers like the desktop: there is no banner, and the game fills the window;
    // --banner N reports one N points high, and the scene makes room for it.
    const struct {
        std::vector<std::string> args;
        const char* height;
        const char* scale;
    } cases[] = {
        {{"--auto-host"}, "0", "scale of scene 1.000000"},
        {{"--banner", "100"}, "100", "scale of scene 0.843750"},
        {{"--auto-host", "--banner", "60"}, "60", "scale of scene 0.906250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        TemporaryDirectory dir("pb-auto-");
        const std::string trace = dir.path() + "t.jsonl";
        std::vector<std::string> args = {"--script", writeScript(dir, "s.txt", "wait 1\n"), "--trace", trace,
                                         "--no-draw"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(runner_process::run(args, dir.path() + "err.txt"), 0);
        // -1 means not seen yet; an event missing from the trace leaves it in place and fails the
        // time checks below.
        double requestAt = -1, answerAt = -1, scaleYAt = -1;
        std::string answer;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            json_error_t err;
            json_t* o = json_loads(line.c_str(), 0, &err);
            ASSERT_NE(o, nullptr);
            const double t = json_number_value(json_object_get(o, "t"));
            const std::string ev = str(o, "ev");
            const std::string name = runner_process::messageName(str(o, "text"));
            if (ev == "host-out" && name == "loadAdMobBanner") requestAt = t;
            if (ev == "host-in" && name == "returnFromBanner") {
                answerAt = t;
                answer = str(o, "text");
            }
            if (ev == "setting" && str(o, "key") == "scaleY") scaleYAt = t;
            json_decref(o);
        }
        EXPECT_DOUBLE_EQ(requestAt, 0.0);
        EXPECT_DOUBLE_EQ(answerAt, 0.5);
        // The quotes around the height keep the match exact: "0" is not found inside "100".
        EXPECT_NE(answer.find(std::string("{\"bundleid\":\"") + c.height + "\"}"), std::string::npos) << answer;
        // The answer runs on the menu at the next frame.
        EXPECT_NEAR(scaleYAt, 0.5, 1.0 / 60 + 1e-9);
        EXPECT_NE(readAll(trace).find(c.scale), std::string::npos);
    }
    // A height that is not one is refused before the game starts.
    TemporaryDirectory dir("pb-auto-");
    for (const char* bad : {"-1", "1001", "ten", ""}) {
        EXPECT_EQ(runner_process::run({"--banner", bad}, dir.path() + "err.txt"), 2) << bad;
    }
}

TEST(RunnerCommandLine, SettingsPersistInTheWritableDirectoryAndNowhereElse)
{
    TemporaryDirectory dir("pb-keep-");
    const std::string writable = dir.path() + "data";
    const std::string tmp = dir.path() + "tmp";
    ASSERT_EQ(::mkdir(tmp.c_str(), 0755), 0);
    // The first wait lets the menu send its request before the answer arrives; the second leaves
    // frames in which the answer can be handled and its height stored.
    const std::string banner = writeScript(dir, "banner.txt", "wait 0.1\n" + kBannerAnswer + "wait 0.1\n");
    const std::string idle = writeScript(dir, "idle.txt", "wait 0.1\n");
    // Counts the requests in a trace, which tells whether a run already knew the banner's height:
    // the menu asks when it does not.
    auto bannerRequests = [&](const std::string& trace) {
        const std::vector<std::string> out = runner_process::hostOut(trace);
        return std::count(out.begin(), out.end(), "loadAdMobBanner");
    };

    // With --writable the banner height learnt in one run is known in the next: no request.
    ASSERT_EQ(runner_process::run(
                  {"--script", banner, "--writable", writable, "--trace", dir.path() + "1.jsonl", "--no-draw"},
                  dir.path() + "err.txt"),
              0);
    EXPECT_EQ(bannerRequests(dir.path() + "1.jsonl"), 1);
    EXPECT_TRUE(exists(writable + "/settings.json"));
    // The idle script feeds no answer, so a missing request can only be explained by the settings
    // kept from the first run.
    ASSERT_EQ(
        runner_process::run({"--script", idle, "--writable", writable, "--trace", dir.path() + "2.jsonl", "--no-draw"},
                            dir.path() + "err.txt"),
        0);
    EXPECT_EQ(bannerRequests(dir.path() + "2.jsonl"), 0);

    // Without it every run starts afresh in a temporary directory that is gone afterwards...
    const std::string tmpEnv = "TMPDIR=" + tmp;
    // TMPDIR points the runner's temporary directory into this test's own, where leftovers can be
    // listed without meeting those of other programs.
    ASSERT_EQ(runner_process::run({"--script", banner, "--trace", dir.path() + "3.jsonl", "--no-draw"},
                                  dir.path() + "err.txt", {tmpEnv}),
              0);
    EXPECT_EQ(bannerRequests(dir.path() + "3.jsonl"), 1);
    // This relies on the mkdir asserted above, because entries() also returns nothing for a
    // directory that does not exist.
    EXPECT_TRUE(entries(tmp).empty());
    // ...unless it is kept.
    ASSERT_EQ(runner_process::run({"--script", idle, "--keep", "--no-draw"}, dir.path() + "err.txt", {tmpEnv}), 0);
    const std::vector<std::string> kept = entries(tmp);
    // Exactly one, since the run before left nothing behind. Its name is chosen by the runner, so
    // it is read from the listing.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(exists(tmp + "/" + kept[0] + "/settings.json"));
    // The runner has to tell the user where the kept directory is, on standard error.
    EXPECT_NE(readAll(dir.path() + "err.txt").find(tmp + "/" + kept[0]), std::string::npos);
}

TEST(RunnerCommandLine, TheSeedMakesTheBubblesRepeatable)
{
    TemporaryDirectory dir("pb-seed-");
    const std::string script = writeScript(dir, "s.txt", "wait 1\nshot bubbles.png\n");
    // Runs the script with one seed and returns the picture's raw bytes. Each call needs its own
    // directory name, so that a picture from an earlier run cannot be read in place of a new one.
    auto shot = [&](const char* seed, const char* name) {
        const std::string shots = dir.path() + name;
        EXPECT_EQ(runner_process::run({"--script", script, "--seed", seed, "--shots", shots, "--no-draw"},
                                      dir.path() + "err.txt"),
                  0);
        return readAll(shots + "/bubbles.png");
    };
    const std::string first = shot("5", "a");
    // Guards the comparison below, where two unreadable pictures could otherwise pass as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(shot("5", "b"), first);
    // Equal pictures for equal seeds would also come from bubbles that ignore the seed; a
    // different seed giving a different picture rules that out.
    EXPECT_NE(shot("6", "c"), first);
}

} // namespace
