// The one player both runners use, asked before every frame: a touch takes one frame, a wait
// its whole frames, and everything else happens between frames, at the frame it comes to. A
// loop that asks before each frame (the window's, in real time) sees the frames the headless
// runner sees.
#include "runner/ScriptPlayer.h"
#include "runner/GameSession.h"
#include "runner/ScriptParser.h"
#include "runner/TemporaryDirectory.h"
#include "runner/TraceWriter.h"

#include "director/Director.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using runner::GameSession;
using runner::ScriptPlayer;

namespace {

struct Game {
    runner::TemporaryDirectory dir{"pb-player-"};
    runner::TraceWriter trace;
    std::unique_ptr<GameSession> session;

    Game()
    {
        trace.open(dir.path() + "trace.jsonl");
        GameSession::Config c;
        c.assetRoot = PB_ASSET_DIR;
        c.writableDir = dir.path() + "writable/";
        c.draw = false;
        session = std::make_unique<GameSession>(c, trace);
        session->start();
    }

    ScriptPlayer player(const std::string& script)
    {
        runner::ScriptError error;
        auto commands = runner::ScriptParser::parse(script, &error);
        EXPECT_TRUE(error.message.empty()) << error.message;
        return ScriptPlayer(*session, std::move(commands), "test.txt", dir.path() + "shots");
    }

    // The game times of the trace's lines of one kind.
    std::vector<double> timesOf(const std::string& ev)
    {
        trace.close();
        std::vector<double> times;
        std::ifstream in(dir.path() + "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            json_error_t err;
            json_t* o = json_loads(line.c_str(), 0, &err);
            if (!o) continue;
            if (ev == json_string_value(json_object_get(o, "ev")))
                times.push_back(json_number_value(json_object_get(o, "t")));
            json_decref(o);
        }
        return times;
    }
};

uint64_t frames() { return engine::Director::instance().frameCount(); }

TEST(ScriptPlayer, EachCommandTakesItsFramesAndTheRestHappensBetweenThem)
{
    Game game;
    // Frames: 6 for the wait, 2 for the tap, 5 for the drag (down, 3 moves, up), 1 for "up".
    ScriptPlayer player = game.player("wait 0.1\ntap 480 320\nhost {\"a\":1}\ndump\ndrag 10 10 100 100 3\n"
                                      "background\nforeground\nexpect-scene MainMenu\ndown 5 5\nup 5 5\ndump\n");
    const uint64_t start = frames();
    std::vector<uint64_t> asked; // the frame count each time a frame was owed
    while (player.beforeFrame()) {
        asked.push_back(frames() - start);
        game.session->runFrame();
    }
    ASSERT_TRUE(player.ended());
    EXPECT_EQ(player.status(), ScriptPlayer::kDone) << player.message();
    EXPECT_TRUE(player.message().empty());
    // "down" and "up" are a frame each.
    ASSERT_EQ(asked.size(), 6u + 2u + 5u + 2u);
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], i) << "one frame owed at a time";
    EXPECT_EQ(frames() - start, asked.size());
    EXPECT_FALSE(player.beforeFrame()) << "an ended script owes no frames";
    EXPECT_EQ(frames() - start, asked.size());

    // The host text and the first dump come after the wait's and the tap's frames, the last
    // dump after every frame (the trace gives game times to the microsecond).
    const double frame = engine::Director::instance().animationInterval();
    const std::vector<double> hostIn = game.timesOf("host-in");
    ASSERT_EQ(hostIn.size(), 1u);
    EXPECT_NEAR(hostIn[0], static_cast<double>(start + 8) * frame, 1e-6) << "after the wait's 6 frames and the tap's 2";
    const std::vector<double> dumps = game.timesOf("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NEAR(dumps[1] - dumps[0], 7 * frame, 1e-6) << "the drag's 5 frames and the touches' 2";
    EXPECT_NEAR(hostIn[0], dumps[0], 1e-6) << "nothing runs a frame between them";
}

TEST(ScriptPlayer, AFailureEndsThePlayBeforeTheFramesOfLaterCommands)
{
    Game game;
    ScriptPlayer player = game.player("wait 0.05\nexpect-scene Nowhere\nwait 1\ntap 1 1\n");
    const uint64_t start = frames();
    EXPECT_EQ(player.playToEnd(), ScriptPlayer::kExpectationFailed);
    EXPECT_EQ(frames() - start, 3u) << "only the first wait's frames";
    EXPECT_EQ(player.message(), "test.txt:2: expected the scene Nowhere, but MainMenu is running");
    EXPECT_FALSE(player.beforeFrame());
    EXPECT_EQ(player.status(), ScriptPlayer::kExpectationFailed) << "the status stays";
}

TEST(ScriptPlayer, AnEmptyScriptOwesNoFrame)
{
    Game game;
    ScriptPlayer player = game.player("# nothing\n\n");
    const uint64_t start = frames();
    EXPECT_FALSE(player.beforeFrame());
    EXPECT_TRUE(player.ended());
    EXPECT_EQ(player.status(), ScriptPlayer::kDone);
    EXPECT_EQ(frames(), start);
}

} // namespace
