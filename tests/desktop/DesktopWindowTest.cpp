// The desktop game in a real window on a virtual X display: it starts, plays a script that
// taps play, quits with the script's status, writes the trace, and the display really shows
// the game's frame (compared with the headless runner's frame of the same moment), in a
// window and full screen with bars.
#include "DesktopTestDirectory.h"
#include "WindowTestHarness.h"

#include "platform/LetterboxMapping.h"
#include "render/Image.h"

#include <gtest/gtest.h>

#include <optional>

using desktoptest::readText;
using desktoptest::run;
using desktoptest::ScratchDirectory;
using desktoptest::start;
using desktoptest::VirtualDisplay;
using desktoptest::waitExit;
using desktoptest::waitFor;
using desktoptest::writeText;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb at(const engine::Frame& f, int x, int y)
{
    const engine::Color4B c = f.pixel(x, y);
    return {c.r, c.g, c.b};
}

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The share of a 16 x 12 grid of the game's frame whose pixels the other picture shows at the
// place the mapping puts them (per channel within tolerance).
double agreement(const engine::Frame& game, const engine::Frame& shown, const engine::LetterboxMapping::Viewport& v,
                 int tolerance)
{
    int same = 0;
    int total = 0;
    for (int j = 0; j < 12; ++j) {
        for (int i = 0; i < 16; ++i) {
            const int gx = (2 * i + 1) * game.width() / 32;
            const int gy = (2 * j + 1) * game.height() / 24;
            const int sx = v.x + static_cast<int>((gx + 0.5) * v.width / game.width());
            const int sy = v.y + static_cast<int>((gy + 0.5) * v.height / game.height());
            same += near(at(game, gx, gy), at(shown, sx, sy), tolerance);
            ++total;
        }
    }
    return static_cast<double>(same) / total;
}

class DesktopWindowTest : public desktoptest::GameWindowTest {};

TEST_F(DesktopWindowTest, PlaysAScriptThatTapsPlayAndShowsTheGamesFrameInTheWindow)
{
    VirtualDisplay x(1280, 800, scratch_ / "xvfb.log");
    if (x.name().empty()) GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";

    // In the background the game draws no frames, so the window keeps showing the frame of
    // the shot while the display is photographed.
    const std::string menuScript = "expect-scene MainMenu\nwait 1\nshot menu.png\n";
    const std::string s = script("play.txt", menuScript + "background\nwait 3\nforeground\ntap @playButton\nwait 2\n"
                                                          "expect-scene GamePlaySceneHomeToMall\n");
    const std::string trace = scratch_ / "trace.jsonl";
    const pid_t game = start({PB_DESKTOP_BIN, "--script", s, "--trace", trace, "--shots", scratch_ / "desktop",
                              "--writable", scratch_ / "writable", "--assets", PB_ASSET_DIR},
                             gameEnv(x.name()), scratch_ / "desktop.log");
    ASSERT_GT(game, 0);
    // The desktop's own shot marks the moment; the display is photographed just after it,
    // while the script waits on the menu.
    const bool shotTaken = waitFor(scratch_ / "desktop/menu.png", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::optional<engine::Frame> screen = shotTaken ? screenshot(x.name(), "screen") : std::nullopt;
    const int status = waitExit(game, 60);
    ASSERT_EQ(status, 0) << readText(scratch_ / "desktop.log");
    ASSERT_TRUE(shotTaken);
    ASSERT_TRUE(screen.has_value()) << readText(scratch_ / "tools.log");

    // The trace: the banner asked and answered on time (no banner on the desktop: height 0, the
    // game fills the window), the music, both scenes in order.
    const std::string t = readText(trace);
    const char* const inOrder[] = {
        "\"ev\":\"sound\",\"op\":\"music\",\"path\":\"Sounds/bg.mp3\"",
        "\"ev\":\"host-out\",\"text\":\"{\\\"calling_method_name\\\":\\\"loadAdMobBanner\\\"",
        "\"ev\":\"scene\",\"name\":\"MainMenu\"",
        "{\"t\":0.5,\"ev\":\"host-in\",\"text\":\"{\\\"calling_method_name\\\":\\\"returnFromBanner\\\","
        "\\\"calling_method_params\\\":{\\\"bundleid\\\":\\\"0\\\"}}\"}",
        "\"text\":\"scale of scene 1.000000\"",
        "\"ev\":\"scene\",\"name\":\"GamePlaySceneHomeToMall\"",
    };
    std::size_t from = 0;
    for (const char* line : inOrder) {
        const std::size_t found = t.find(line, from);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << t;
        from = found;
    }

    // The headless runner's frame of the same moment, with the same host answers.
    const std::string hs = script("menu.txt", menuScript);
    ASSERT_EQ(run({PB_HEADLESS_BIN, "--script", hs, "--shots", scratch_ / "headless", "--auto-host", "--assets",
                   PB_ASSET_DIR},
                  {{"HOME", scratch_.path()}}, scratch_ / "headless.log"),
              0)
        << readText(scratch_ / "headless.log");
    const auto headless = engine::Image::loadPng(scratch_ / "headless/menu.png");
    const auto desktop = engine::Image::loadPng(scratch_ / "desktop/menu.png");
    ASSERT_TRUE(headless && desktop);
    ASSERT_EQ(desktop->width(), 960);
    ASSERT_EQ(desktop->height(), 640);

    // The same game draws the same frame in both runners.
    const engine::LetterboxMapping same(960, 640, 960, 640);
    EXPECT_GE(agreement(*headless, *desktop, same.viewport(), 2), 0.99);
    // The window sits in the middle of the display (no window manager moves it) and shows that
    // frame, pixel for pixel.
    const engine::LetterboxMapping::Viewport window{160, 80, 960, 640};
    EXPECT_GE(agreement(*headless, *screen, window, 2), 0.99);
    for (const auto& p : {std::pair<int, int>{10, 10}, {1270, 790}, {640, 40}, {100, 400}}) {
        EXPECT_TRUE(near(at(*screen, p.first, p.second), {0, 0, 0}, 0))
            << "outside the window at " << p.first << "," << p.second;
    }
}

TEST_F(DesktopWindowTest, ABannerForTestsOfTheBannerRoomSqueezesTheGame)
{
    VirtualDisplay x(1280, 800, scratch_ / "xvfb.log");
    if (x.name().empty()) GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";
    const std::string s = script("short.txt", "wait 1\n");
    const std::string trace = scratch_ / "trace.jsonl";
    ASSERT_EQ(run({PB_DESKTOP_BIN, "--banner", "100", "--script", s, "--trace", trace, "--writable",
                   scratch_ / "writable", "--assets", PB_ASSET_DIR},
                  gameEnv(x.name()), scratch_ / "desktop.log"),
              0)
        << readText(scratch_ / "desktop.log");
    const std::string t = readText(trace);
    EXPECT_NE(t.find("{\\\"bundleid\\\":\\\"100\\\"}"), std::string::npos) << t;
    EXPECT_NE(t.find("\"text\":\"scale of scene 0.843750\""), std::string::npos) << t;
}

TEST_F(DesktopWindowTest, FullScreenScalesTheFrameToFitWithBars)
{
    VirtualDisplay x(1280, 800, scratch_ / "xvfb.log");
    if (x.name().empty()) GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";

    const std::string s = script("menu.txt", "wait 1\nshot menu.png\nbackground\nwait 3\n");
    const pid_t game = start({PB_DESKTOP_BIN, "--fullscreen", "--script", s, "--shots", scratch_ / "desktop",
                              "--writable", scratch_ / "writable", "--assets", PB_ASSET_DIR},
                             gameEnv(x.name()), scratch_ / "desktop.log");
    ASSERT_GT(game, 0);
    const bool shotTaken = waitFor(scratch_ / "desktop/menu.png", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::optional<engine::Frame> screen = shotTaken ? screenshot(x.name(), "screen") : std::nullopt;
    ASSERT_EQ(waitExit(game, 60), 0) << readText(scratch_ / "desktop.log");
    ASSERT_TRUE(screen.has_value()) << readText(scratch_ / "tools.log");
    const auto frame = engine::Image::loadPng(scratch_ / "desktop/menu.png");
    ASSERT_TRUE(frame);

    // 960 x 640 on 1280 x 800: scaled by 1.25 to 1200 x 800, with 40-pixel bars at the sides.
    const engine::LetterboxMapping fit(960, 640, 1280, 800);
    // Scaling smooths edges; the grid's points mostly fall inside areas of one colour.
    EXPECT_GE(agreement(*frame, *screen, fit.viewport(), 32), 0.9);
    for (int y : {0, 200, 400, 799}) {
        EXPECT_TRUE(near(at(*screen, 20, y), {0, 0, 0}, 0)) << "left bar at y " << y;
        EXPECT_TRUE(near(at(*screen, 1260, y), {0, 0, 0}, 0)) << "right bar at y " << y;
    }
}

TEST_F(DesktopWindowTest, ExitStatusesSayHowTheRunEnded)
{
    const std::string bad = script("bad.txt", "wait 1\nfly away\n");
    const std::string wrong = script("wrong.txt", "wait 0.2\nexpect-scene GamePlaySceneDrying\n");
    const std::string missing = script("missing.txt", "wait 0.2\ntap @noSuchButton\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool needsDisplay;
        int status;
        const char* says;
    };
    // clang-format off
    const Case cases[] = {
        {"help", {"--help"}, false, 0, "--fullscreen"},
        {"a bad size", {"--size", "10x10"}, false, 2, "bad size"},
        {"an unknown option", {"--frobnicate"}, false, 2, "unknown option"},
        {"a banner that is no height", {"--banner", "tall"}, false, 2, "--banner"},
        {"a bad script is refused before any window opens", {"--script", bad}, false, 2, "bad.txt:2"},
        {"no display at all", {}, false, 3, "cannot"},
        {"a failed expectation", {"--script", wrong}, true, 1, "expected the scene GamePlaySceneDrying"},
        {"a tap on a node the scene does not have", {"--script", missing}, true, 2,
         "missing.txt:2: no node named 'noSuchButton' in the running scene MainMenu"},
    };
    // clang-format on
    std::optional<VirtualDisplay> x;
    for (const Case& c : cases) {
        std::string display;
        if (c.needsDisplay) {
            if (!x) x.emplace(1280, 800, scratch_ / "xvfb.log");
            if (x->name().empty()) continue;
            display = x->name();
        }
        std::vector<std::string> argv = {PB_DESKTOP_BIN, "--writable", scratch_ / "writable", "--assets", PB_ASSET_DIR};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::string log = scratch_ / "status.log";
        std::remove(log.c_str());
        auto env = gameEnv(display);
        env["SDL_VIDEODRIVER"] = display.empty() ? "x11" : "";
        EXPECT_EQ(run(argv, env, log), c.status) << c.what << "\n" << readText(log);
        EXPECT_NE(readText(log).find(c.says), std::string::npos) << c.what << "\n" << readText(log);
    }
}

TEST_F(DesktopWindowTest, WithNoWritableDirectoryAtAllItStopsBeforeAnyWindowOpens)
{
    // The data directory cannot be made (a file stands in its way) and no temporary one either:
    // the game says so and stops, rather than keeping its settings somewhere it was never given.
    writeText(scratch_ / "file", "in the way");
    auto env = gameEnv("");
    env["SDL_VIDEODRIVER"] = "x11";
    env["TMPDIR"] = scratch_ / "no/such/folder";
    const std::string log = scratch_ / "run.log";
    EXPECT_EQ(run({PB_DESKTOP_BIN, "--writable", scratch_ / "file/data", "--assets", PB_ASSET_DIR}, env, log), 2)
        << readText(log);
    EXPECT_EQ(readText(log), "pebblebrook: cannot create " + (scratch_ / "file/data") +
                                 "; settings last for this run only\n"
                                 "pebblebrook: cannot create a temporary directory\n");
}

TEST_F(DesktopWindowTest, KeepsItsSettingsInTheXdgDataDirectoryMadeOnTheFirstRun)
{
    VirtualDisplay x(1280, 800, scratch_ / "xvfb.log");
    if (x.name().empty()) GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";
    const std::string s = script("short.txt", "wait 0.2\n");
    // No --writable: HOME is the scratch directory and XDG_DATA_HOME is unset.
    ASSERT_EQ(run({PB_DESKTOP_BIN, "--script", s, "--assets", PB_ASSET_DIR}, gameEnv(x.name()), scratch_ / "run.log"),
              0)
        << readText(scratch_ / "run.log");
    const std::string dir = scratch_ / ".local/share/pebblebrook";
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the game's data is the user's alone";
    EXPECT_NE(readText(dir + "/settings.json").find("\"firstLaunchDone\": true"), std::string::npos);
}

} // namespace
