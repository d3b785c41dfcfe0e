// The drying line played by the real runner, on its own script and as a part of both whole
// games (where the banner's room squeezes the scene): ten garments up, the night prompt once
// after the last clip, and the scene's state at the end: every garment back at its return spot
// in its basket at the scale its take-down left it, night over the scene, the sun set, the
// hints gone and the next button pulsing.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using runner_process::str;
using trace_reader::DumpedNode;
using trace_reader::joined;

constexpr const char* kScene = "GamePlaySceneDrying";
constexpr const char* kSelect = "Sounds/select-2.mp3";
constexpr const char* kClip = "Sounds/hang-on-wire/hang-on-wire.mp3";
constexpr const char* kNight = "Sounds/hang-on-wire/drop-down.mp3";
constexpr const char* kPrompt = "Sounds/hang-on-wire/start.mp3"; // only the line plays it

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> effectsOnTheLine;   // from the line's prompt until it is left
    std::map<std::string, DumpedNode> firstDump; // the drying line's
    std::map<std::string, DumpedNode> lastDump;
};

Played play(const char* script, const runner::TemporaryDirectory& dir,
            trace_reader::PlayOptions options = trace_reader::kWritable)
{
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), options);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);

    Played p;
    bool onLine = false;
    trace_reader::forEachEvent(run.trace, [&](const json_t* o, const std::string& ev) {
        // The entrance prompt plays as the fade ends, just before the scene is reported.
        if (ev == "scene") {
            p.scenes.push_back(str(o, "name"));
            onLine = onLine && p.scenes.back() == kScene;
        }
        if (ev == "sound" && str(o, "op") == "effect") {
            onLine = onLine || str(o, "path") == kPrompt;
            if (onLine) p.effectsOnTheLine.push_back(str(o, "path"));
        }
        if (ev == "dump" && str(o, "scene") == kScene) {
            p.lastDump = trace_reader::dumpedNodes(o);
            if (p.firstDump.empty()) p.firstDump = p.lastDump;
        }
    });
    return p;
}

// The return spots in design units; garments 3 and 8 lower than they started.
struct ReturnSpot {
    const char* name;
    double x, y;
};
// clang-format off
const ReturnSpot kReturnSpots[] = {
    {"garments[1]", 864, 104.5}, {"garments[2]", 822, 106},  {"garments[3]", 790, 108},
    {"garments[4]", 750, 104},   {"garments[5]", 710, 107},  {"garments[6]", 277.5, 98.5},
    {"garments[7]", 237, 101},   {"garments[8]", 200, 100},  {"garments[9]", 165, 97},
    {"garments[10]", 130, 100},
};
// clang-format on

void expectTheLinePlayedThrough(const Played& p)
{
    // On the line: the prompt, ten garments each sent up and clipped on in turn, then the night.
    const std::vector<std::string>& e = p.effectsOnTheLine;
    std::vector<std::string> story = {kPrompt};
    for (int k = 0; k < 10; ++k) story.insert(story.end(), {kSelect, kClip});
    story.push_back(kNight);
    std::vector<std::string> played;
    std::copy_if(e.begin(), e.end(), std::back_inserter(played),
                 [](const std::string& s) { return s == kSelect || s == kClip || s == kNight || s == kPrompt; });
    EXPECT_EQ(played, story) << "effects:" << joined(e);

    const std::map<std::string, DumpedNode>& d = p.lastDump;
    ASSERT_EQ(d.count(kScene), 1u) << "the scene is dumped at its end";
    // The layer's box gives the design factors, the banner's squeeze included.
    const DumpedNode& layer = d.at(kScene);
    const double fx = layer.w / 960.0, fy = layer.h / 640.0;
    for (const ReturnSpot& g : kReturnSpots) {
        SCOPED_TRACE(g.name);
        ASSERT_EQ(d.count(g.name), 1u);
        const DumpedNode& n = d.at(g.name);
        EXPECT_NEAR(n.x + n.w / 2, layer.x + g.x * fx, 0.5);
        EXPECT_NEAR(n.y + n.h / 2, layer.y + g.y * fy, 0.5);
        // Taken down at some moment of its pulse, between design scale 0.8 and 1.1.
        EXPECT_GE(n.w, 0.8 * 90 * fx - 0.5);
        EXPECT_LE(n.w, 1.1 * 90 * fx + 0.5);
        EXPECT_EQ(n.actions, 0) << "nothing pulses in the baskets";
    }
    EXPECT_TRUE(d.at("nightSplash").visible);
    EXPECT_FALSE(d.at("whitesHintHand").visible);
    EXPECT_FALSE(d.at("coloursHintHand").visible);
    EXPECT_GE(d.at("nextButton").actions, 1) << "the next button pulses";
    // The sun set by (-600, -168) from (799.5, 556).
    const DumpedNode& sun = d.at("sun");
    EXPECT_NEAR(sun.x + sun.w / 2, layer.x + 199.5 * fx, 0.5);
    EXPECT_NEAR(sun.y + sun.h / 2, layer.y + 388 * fy, 0.5);
}

TEST(DryingPlaythrough, HangsTheTenGarmentsAndTakesThemDownAtNight)
{
    runner::TemporaryDirectory dir("pb-drying-");
    const Played p = play("drying.txt", dir);
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                                  "GamePlaySceneSelection", "GamePlaySceneWashingMachine", kScene}));
    expectTheLinePlayedThrough(p);
}

// Garment 1 let go in the colours basket lies there at the top of its pulse a second later,
// the hand over the whites basket, garment 2 still on the line; taken again, the line is
// played through to the same end.
TEST(DryingPlaythrough, AGarmentLetGoInTheWrongBasketPulsesThereAndThePlayGoesOn)
{
    runner::TemporaryDirectory dir("pb-drying-wrong-");
    const Played p = play("drying-wrong-basket.txt", dir);
    const std::map<std::string, DumpedNode>& d = p.firstDump;
    ASSERT_EQ(d.count(kScene), 1u) << "the scene is dumped at the let-go";
    const DumpedNode& layer = d.at(kScene);
    const double fx = layer.w / 960.0, fy = layer.h / 640.0;
    const DumpedNode& first = d.at("garments[1]");
    EXPECT_NEAR(first.cx, layer.x + 207 * fx, 0.5) << "where it was let go";
    EXPECT_NEAR(first.cy, layer.y + 50.5 * fy, 0.5);
    EXPECT_EQ(first.actions, 1) << "it pulses";
    EXPECT_NEAR(first.w, 1.1 * 90 * fx, 0.5) << "at the top of its pulse";
    EXPECT_TRUE(d.at("whitesHintHand").visible);
    EXPECT_FALSE(d.at("coloursHintHand").visible);
    const DumpedNode& second = d.at("garments[2]");
    EXPECT_NEAR(second.cx, layer.x + 326 * fx, 0.5) << "garment 2 waits on the line";
    EXPECT_NEAR(second.cy, layer.y + 381 * fy, 0.5);
    EXPECT_EQ(second.actions, 0);

    expectTheLinePlayedThrough(p);
}

// With the banner's room the scene is drawn squeezed while touches are not; each whole game's
// section still plays the line through after its wash, then goes on to the ironing room.
TEST(DryingPlaythrough, BothWholeGamesPlayTheLineUnderTheBanner)
{
    const struct {
        const char* script;
        const char* wash;
    } games[] = {{"game-hand.txt", "GamePlaySceneHandWash"}, {"game-machine.txt", "GamePlaySceneWashingMachine"}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.script);
        runner::TemporaryDirectory dir("pb-drying-game-");
        const Played p = play(g.script, dir, trace_reader::withBanner(trace_reader::kWritable));
        const auto line = std::find(p.scenes.begin(), p.scenes.end(), kScene);
        ASSERT_NE(line, p.scenes.end());
        ASSERT_NE(line, p.scenes.begin());
        EXPECT_EQ(*(line - 1), g.wash);
        ASSERT_NE(line + 1, p.scenes.end());
        EXPECT_EQ(*(line + 1), "GamePlayScenePressing");
        expectTheLinePlayedThrough(p);
        ASSERT_EQ(p.lastDump.count(kScene), 1u);
        EXPECT_LT(p.lastDump.at(kScene).h, 640) << "the banner's room squeezes the scene";
    }
}

} // namespace
