// The runner driving the game: script points go through the design mapping, node taps hit
// the centre of the node's box at any window size, missing nodes and wrong scenes stop the
// run with the line named, and the trace is one valid object a line in time order.
#include "runner/GameSession.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptPlayer.h"
#include "runner/TemporaryDirectory.h"
#include "runner/TraceWriter.h"

#include "director/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Touch.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using runner::GameSession;
using runner::ScriptPlayer;

namespace {

// Takes every touch before the menus and swallows it, so the scene under it stays still.
class TouchProbe : public engine::Layer {
public:
    struct Event {
        char phase; // 'b', 'm', 'e', 'c'
        engine::Vec2 at;
    };
    static TouchProbe* create()
    {
        auto* p = new TouchProbe();
        p->init();
        p->autorelease();
        return p;
    }
    void onEnter() override
    {
        engine::Layer::onEnter();
        registerTouches(-1000, true);
    }
    bool onTouchBegan(engine::Touch* t) override
    {
        events.push_back({'b', t->location()});
        return true;
    }
    void onTouchMoved(engine::Touch* t) override { events.push_back({'m', t->location()}); }
    void onTouchEnded(engine::Touch* t) override { events.push_back({'e', t->location()}); }
    void onTouchCancelled(engine::Touch* t) override { events.push_back({'c', t->location()}); }

    std::vector<Event> events;
};

// One runner session on a window of the given size, tracing into a temporary directory; each
// play is a script of its own on the same game.
struct RunnerRun {
    runner::TemporaryDirectory dir{"pb-runner-"};
    runner::TraceWriter trace;
    std::unique_ptr<GameSession> session;
    std::string message; // of the last play

    RunnerRun(int width, int height, bool autoHost = false)
    {
        trace.open(dir.path() + "trace.jsonl");
        GameSession::Config c;
        c.width = width;
        c.height = height;
        c.assetRoot = PB_ASSET_DIR;
        c.writableDir = dir.path() + "writable/";
        c.autoHost = autoHost;
        c.draw = false;
        session = std::make_unique<GameSession>(c, trace);
        session->start();
    }

    int play(const std::string& script)
    {
        runner::ScriptError error;
        auto commands = runner::ScriptParser::parse(script, &error);
        EXPECT_TRUE(error.message.empty()) << error.message;
        ScriptPlayer player(*session, std::move(commands), "test.txt", dir.path() + "shots");
        const int status = player.playToEnd();
        message = player.message();
        return status;
    }

    // Every trace line, parsed; a line that is not a JSON object fails the test.
    std::vector<json_t*> lines()
    {
        std::vector<json_t*> out;
        std::ifstream in(dir.path() + "trace.jsonl");
        for (std::string l; std::getline(in, l);) {
            json_error_t err;
            json_t* o = json_loads(l.c_str(), 0, &err);
            EXPECT_TRUE(json_is_object(o)) << l;
            if (o) out.push_back(o);
        }
        return out;
    }
};

void expectNear(engine::Vec2 got, engine::Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

struct WindowSize {
    int width, height;
};

void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class RunnerAtWindowSize : public ::testing::TestWithParam<WindowSize> {};

TEST_P(RunnerAtWindowSize, PointsFollowTheDesignMappingAndNodeTapsHitTheBoxCentre)
{
    const WindowSize size = GetParam();
    RunnerRun run(size.width, size.height);
    engine::Scene* scene = engine::Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);

    TouchProbe* probe = TouchProbe::create();
    // A target inside a moved, scaled and rotated parent: its centre must be found in the window.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2.f, 0.5f);
    engine::Node* target = engine::Node::create();
    target->setName("probeTarget");
    target->setContentSize(engine::Size(30, 40));
    target->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
    target->setPosition(10, 20);
    target->setRotation(90);
    holder->addChild(target);
    probe->addChild(holder);
    scene->addChild(probe, 1000);

    // The box centre, worked out by hand: the content's centre is (15, 20) locally; the anchor
    // (7.5, 30) sits at (10, 20); turned 90 degrees clockwise, (+7.5, -10) from the anchor
    // becomes (-10, -7.5); so (0, 12.5) in the holder, (100, 56.25) in the window.
    const engine::Vec2 centre(100.f, 56.25f);
    const float sx = size.width / 960.f, sy = size.height / 640.f;

    ASSERT_EQ(run.play("tap @probeTarget\ntap 480 320\ndrag 96 64 864 576 4\ndown 0 640\nmove 960 0\ncancel 960 0\n"),
              ScriptPlayer::kDone)
        << run.message;

    const auto& ev = probe->events;
    ASSERT_EQ(ev.size(), 2u + 2u + 6u + 3u);
    EXPECT_EQ(ev[0].phase, 'b');
    expectNear(ev[0].at, centre);
    EXPECT_EQ(ev[1].phase, 'e');
    expectNear(ev[2].at, {480 * sx, 320 * sy});
    // A drag: down at the start, one move a frame evenly to the end, up there.
    EXPECT_EQ(ev[4].phase, 'b');
    expectNear(ev[4].at, {96 * sx, 64 * sy});
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(ev[4 + i].phase, 'm');
        expectNear(ev[4 + i].at, {(96 + 192 * i) * sx, (64 + 128 * i) * sy});
    }
    EXPECT_EQ(ev[9].phase, 'e');
    expectNear(ev[9].at, {864 * sx, 576 * sy});
    EXPECT_EQ(ev[10].phase, 'b');
    expectNear(ev[10].at, {0, 640 * sy});
    EXPECT_EQ(ev[11].phase, 'm');
    EXPECT_EQ(ev[12].phase, 'c');
    expectNear(ev[12].at, {960 * sx, 0});

    // The same centre whatever the window: the node's box does not scale with the design here.
    expectNear(GameSession::nodeCentre(target), centre);
}

INSTANTIATE_TEST_SUITE_P(Windows, RunnerAtWindowSize,
                         ::testing::Values(WindowSize{960, 640}, WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(RunnerSession, FailuresStopTheRunAndNameTheirLine)
{
    const struct {
        const char* script;
        int status;
        const char* message; // a part of it
    } cases[] = {
        {"wait 0.1\n\ntap @noSuchNode\nwait 1\n", ScriptPlayer::kScriptError,
         "test.txt:3: no node named 'noSuchNode' in the running scene"},
        {"# drag\ndrag @noSuchNode 1 2\n", ScriptPlayer::kScriptError, "test.txt:2: no node named 'noSuchNode'"},
        {"expect-scene NotThisOne\n", ScriptPlayer::kExpectationFailed,
         "test.txt:1: expected the scene NotThisOne, but "},
        // "blocker" is a file, so no directory can be made there.
        {"wait 0.1\nshot blocker/x.png\n", ScriptPlayer::kScriptError, "test.txt:2: cannot create the directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunnerRun run(960, 640);
        ASSERT_EQ(::mkdir((run.dir.path() + "shots").c_str(), 0755), 0);
        std::ofstream(run.dir.path() + "shots/blocker") << "not a directory";
        EXPECT_EQ(run.play(c.script), c.status);
        EXPECT_NE(run.message.find(c.message), std::string::npos) << run.message;
    }
}

TEST(RunnerSession, WaitsRunWholeFramesAndTheBackgroundStopsGameTime)
{
    RunnerRun run(960, 640);
    const uint64_t start = engine::Director::instance().frameCount();
    ASSERT_EQ(run.play("wait 0.5\nwait 0.01\nwait 0"), ScriptPlayer::kDone);
    EXPECT_EQ(engine::Director::instance().frameCount() - start, 31u);
    const double before = run.session->gameTime();
    ASSERT_EQ(run.play("background\nwait 2\nforeground\n"), ScriptPlayer::kDone);
    EXPECT_DOUBLE_EQ(run.session->gameTime(), before);
    ASSERT_EQ(run.play("wait 1"), ScriptPlayer::kDone);
    EXPECT_NEAR(run.session->gameTime(), before + 1.0, 1e-9);
}

TEST(RunnerSession, TheTraceIsOneObjectALineInTimeOrder)
{
    RunnerRun run(960, 640, true);
    ASSERT_EQ(run.play("wait 1\nhost {broken\nhost {\"calling_method_name\":\"nobody\"}\ndump\nwait 0.2\n"),
              ScriptPlayer::kDone);
    run.session.reset(); // ends the game; the trace stays

    std::vector<json_t*> lines = run.lines();
    ASSERT_FALSE(lines.empty());
    double last = -1;
    std::vector<std::string> hostIn;
    bool sawScene = false, sawDump = false;
    for (json_t* o : lines) {
        const json_t* t = json_object_get(o, "t");
        const json_t* ev = json_object_get(o, "ev");
        ASSERT_TRUE(json_is_number(t));
        ASSERT_TRUE(json_is_string(ev));
        EXPECT_GE(json_number_value(t), last);
        last = json_number_value(t);
        const std::string kind = json_string_value(ev);
        if (kind == "scene") sawScene = true;
        if (kind == "dump") {
            sawDump = true;
            EXPECT_TRUE(json_is_array(json_object_get(o, "nodes")));
            EXPECT_TRUE(json_is_string(json_object_get(o, "scene")));
        }
        if (kind == "host-in") hostIn.push_back(json_string_value(json_object_get(o, "text")));
        json_decref(o);
    }
    EXPECT_TRUE(sawScene);
    EXPECT_TRUE(sawDump);
    EXPECT_GE(last, 1.0);
    // The script's texts go in verbatim, malformed ones included.
    EXPECT_NE(std::find(hostIn.begin(), hostIn.end(), "{broken"), hostIn.end());
    EXPECT_NE(std::find(hostIn.begin(), hostIn.end(), "{\"calling_method_name\":\"nobody\"}"), hostIn.end());
}

TEST(RunnerSession, ADumpListsEveryNamedNodeWithItsState)
{
    RunnerRun run(1280, 720);
    ASSERT_EQ(run.play("wait 0.5\ndump\n"), ScriptPlayer::kDone);
    engine::Node* play = run.session->findNode("playButton");
    ASSERT_NE(play, nullptr);
    const engine::Vec2 centre = GameSession::nodeCentre(play);
    run.session.reset();

    json_t* dump = nullptr;
    for (json_t* o : run.lines()) {
        if (std::string(json_string_value(json_object_get(o, "ev"))) == "dump" && !dump) {
            dump = o;
        } else {
            json_decref(o);
        }
    }
    ASSERT_NE(dump, nullptr);
    EXPECT_STREQ(json_string_value(json_object_get(dump, "scene")), "MainMenu");
    const json_t* nodes = json_object_get(dump, "nodes");
    std::set<std::string> names;
    const json_t* button = nullptr;
    for (std::size_t i = 0; i < json_array_size(nodes); ++i) {
        const json_t* n = json_array_get(nodes, i);
        for (const char* key : {"name", "visible", "x", "y", "w", "h", "scaleX", "scaleY", "rotation", "opacity", "z",
                                "texture", "actions"}) {
            EXPECT_NE(json_object_get(n, key), nullptr) << key;
        }
        const std::string name = json_string_value(json_object_get(n, "name"));
        EXPECT_TRUE(names.insert(name).second || name.find('/') != std::string::npos) << "twice: " << name;
        if (name == "playButton") button = n;
    }
    // The scene's own layer, the notice kept hidden, and the buttons a script taps.
    for (const char* name : {"MainMenu", "noticePanel", "privacyButton", "moreGamesButton"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(json_is_true(json_object_get(button, "visible")));
    EXPECT_STREQ(json_string_value(json_object_get(button, "texture")), "MainMenu/play-out.png");
    // The box is in window points: its centre is where "tap @playButton" touches.
    const double x = json_number_value(json_object_get(button, "x"));
    const double w = json_number_value(json_object_get(button, "w"));
    const double y = json_number_value(json_object_get(button, "y"));
    const double h = json_number_value(json_object_get(button, "h"));
    EXPECT_NEAR(x + w / 2, centre.x, 1e-3);
    EXPECT_NEAR(y + h / 2, centre.y, 1e-3);
    EXPECT_NEAR(x + w / 2, 622.5 * 1280 / 960, 0.5); // its design place, mapped to this window
    json_decref(dump);
}

} // namespace
