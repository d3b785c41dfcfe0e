// The washing machine played by the real runner, on its own script and as a part of the whole
// game (where the banner's room squeezes the scene): the sounds of both loads in their order,
// and the scene's state at the end: every garment washed and back at its spot in its basket,
// the water gone, the door open, the next button pulsing.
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
using trace_reader::inOrder;
using trace_reader::joined;

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> effectsInMachine;   // effects from the machine's choice until it is left
    std::map<std::string, DumpedNode> firstDump; // the washing machine's
    std::map<std::string, DumpedNode> lastDump;
};

Played play(const char* script, const runner::TemporaryDirectory& dir, trace_reader::PlayOptions options = {})
{
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), options);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);

    Played p;
    bool chosen = false, entered = false, left = false;
    trace_reader::forEachEvent(run.trace, [&](const json_t* o, const std::string& ev) {
        if (ev == "scene") {
            p.scenes.push_back(str(o, "name"));
            left = left || (entered && p.scenes.back() != "GamePlaySceneWashingMachine");
            entered = entered || p.scenes.back() == "GamePlaySceneWashingMachine";
        }
        // The machine's set-up runs as the selection fades out, so its sounds follow the choice.
        if (ev == "sound" && str(o, "op") == "effect") {
            const std::string path = str(o, "path");
            if (chosen && !left) p.effectsInMachine.push_back(path);
            chosen = chosen || path == "Sounds/selection-scene/machine-wash.mp3";
        }
        if (ev == "dump" && str(o, "scene") == "GamePlaySceneWashingMachine") {
            p.lastDump = trace_reader::dumpedNodes(o);
            if (p.firstDump.empty()) p.firstDump = p.lastDump;
        }
    });
    return p;
}

// The return spots in design units, and the washed pictures.
struct Landed {
    const char* name;
    double x, y;
    const char* washed;
};

// clang-format off
const Landed kLanded[] = {
    {"garments[1]", 222, 133, "MachineWash/c-1.png"},  {"garments[2]", 181, 133, "MachineWash/c-2.png"},
    {"garments[3]", 140, 133, "MachineWash/c-3.png"},  {"garments[4]", 99, 133, "MachineWash/c-4.png"},
    {"garments[5]", 58, 133, "MachineWash/c-5.png"},   {"garments[6]", 874, 130, "MachineWash/c-6.png"},
    {"garments[7]", 832, 133, "MachineWash/c-7.png"},  {"garments[8]", 790, 133, "MachineWash/c-8.png"},
    {"garments[9]", 748, 133, "MachineWash/c-9.png"},  {"garments[10]", 706, 133, "MachineWash/c-10.png"},
};
// clang-format on

// The one-shot sounds heard from the moment the washing machine is on stage, with their game
// seconds counted from that moment.
struct Heard {
    double at;
    std::string path;
};

std::vector<Heard> heardInMachine(const std::string& trace)
{
    std::vector<Heard> heard;
    double entered = -1;
    trace_reader::forEachEvent(trace, [&](const json_t* o, const std::string& ev) {
        const double t = json_number_value(json_object_get(o, "t"));
        if (ev == "scene" && str(o, "name") == "GamePlaySceneWashingMachine") entered = t;
        if (entered >= 0 && ev == "sound" && str(o, "op") == "effect") heard.push_back({t - entered, str(o, "path")});
    });
    return heard;
}

// Every sound of both loads in its order, and the scene at the end of them.
void expectBothLoadsWashed(const Played& p)
{
    const std::string load = "Sounds/select-2.mp3";
    EXPECT_EQ(std::count(p.effectsInMachine.begin(), p.effectsInMachine.end(), load), 10) << joined(p.effectsInMachine);
    const std::vector<std::string> story = {
        "Sounds/hang-on-wire/machine-wash/speaking/start.mp3",
        "Sounds/machine-wash/speaking/move-white-clothes.mp3",
        load,
        "Sounds/machine-wash/speaking/fill-up-the-machine-with-powder.mp3",
        "Sounds/machine-wash/speaking/white-powder.mp3",
        "Sounds/machine-wash/powder-pouring.mp3",
        "Sounds/machine-wash/water-fill.mp3",
        "Sounds/machine-wash/machine-wash.m4a",
        "Sounds/machine-wash/clock-sound.mp3",
        "Sounds/machine-wash/speaking/now-drop-your-cloth-back.mp3",
        "Sounds/machine-wash/speaking/move-your-coloured-clothes.mp3",
        load,
        "Sounds/machine-wash/speaking/coloured-powder.mp3",
        "Sounds/machine-wash/powder-pouring.mp3",
        "Sounds/machine-wash/water-fill.mp3",
        "Sounds/machine-wash/machine-wash.m4a",
        "Sounds/machine-wash/clock-sound.mp3",
        "Sounds/machine-wash/speaking/now-drop-your-cloth-back.mp3",
    };
    EXPECT_TRUE(inOrder(p.effectsInMachine, story)) << "effects:" << joined(p.effectsInMachine);
    EXPECT_EQ(std::count(p.effectsInMachine.begin(), p.effectsInMachine.end(),
                         "Sounds/machine-wash/speaking/fill-up-the-machine-with-powder.mp3"),
              1)
        << "only the whites are told about powder";

    const std::map<std::string, DumpedNode>& d = p.lastDump;
    ASSERT_EQ(d.count("GamePlaySceneWashingMachine"), 1u) << "the scene is dumped at its end";
    // The layer's box gives the design factors, the banner's squeeze included.
    const DumpedNode& layer = d.at("GamePlaySceneWashingMachine");
    const double fx = layer.w / 960.0, fy = layer.h / 640.0;
    for (const Landed& g : kLanded) {
        ASSERT_EQ(d.count(g.name), 1u) << g.name;
        const DumpedNode& n = d.at(g.name);
        EXPECT_EQ(n.texture, g.washed) << g.name;
        EXPECT_NEAR(n.x + n.w / 2, layer.x + g.x * fx, 0.5) << g.name;
        EXPECT_NEAR(n.y + n.h / 2, layer.y + g.y * fy, 0.5) << g.name;
        EXPECT_NEAR(n.w, 90 * fx, 0.5) << g.name << " is back at its design size";
    }
    EXPECT_FALSE(d.at("waterLevel").visible);
    EXPECT_FALSE(d.at("waterSprite").visible);
    EXPECT_DOUBLE_EQ(d.at("machineDoor").rotation, -180);
    EXPECT_GE(d.at("nextButton").actions, 1) << "the next button pulses";
    EXPECT_FALSE(d.at("coloursHintHand").visible);
    EXPECT_FALSE(d.at("doorHintHand").visible);
}

TEST(MachinePlaythrough, WashesBothLoadsAndEndsOnThePulsingNextButton)
{
    runner::TemporaryDirectory dir("pb-machine-");
    const Played p = play("machine.txt", dir);
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                                  "GamePlaySceneSelection", "GamePlaySceneWashingMachine"}));
    expectBothLoadsWashed(p);
}

// Garment 1 let go in the colours basket lies there at the top of its pulse, the hand over the
// whites basket, garment 2 still in the drum; taken again, both loads are washed to the end.
TEST(MachinePlaythrough, AGarmentLetGoInTheWrongBasketPulsesThereAndThePlayGoesOn)
{
    runner::TemporaryDirectory dir("pb-machine-wrong-");
    const Played p = play("machine-wrong-basket.txt", dir);
    const std::map<std::string, DumpedNode>& d = p.firstDump;
    ASSERT_EQ(d.count("GamePlaySceneWashingMachine"), 1u) << "the scene is dumped at the let-go";
    const DumpedNode& layer = d.at("GamePlaySceneWashingMachine");
    const double fx = layer.w / 960.0, fy = layer.h / 640.0;
    const DumpedNode& first = d.at("garments[1]");
    EXPECT_NEAR(first.cx, layer.x + 793.5 * fx, 0.5) << "where it was let go";
    EXPECT_NEAR(first.cy, layer.y + 88 * fy, 0.5);
    EXPECT_EQ(first.actions, 1) << "it pulses";
    EXPECT_NEAR(first.w, 1.1 * 90 * fx, 0.5) << "at the top of its pulse";
    EXPECT_TRUE(d.at("whitesHintHand").visible);
    EXPECT_FALSE(d.at("coloursHintHand").visible);
    EXPECT_EQ(d.at("garments[2]").actions, 0) << "garment 2 waits in the drum";
    EXPECT_LT(d.at("garments[2]").w, 0.6 * 90 * fx);

    expectBothLoadsWashed(p);
}

// With the banner's room the scene is drawn squeezed while touches are not; the whole game's
// section still washes both loads, then goes on to the drying line.
TEST(MachinePlaythrough, TheWholeGameWashesBothLoadsUnderTheBanner)
{
    runner::TemporaryDirectory dir("pb-machine-game-");
    const Played p = play("game-machine.txt", dir, trace_reader::withBanner({}));
    const auto machine = std::find(p.scenes.begin(), p.scenes.end(), "GamePlaySceneWashingMachine");
    ASSERT_NE(machine, p.scenes.end());
    ASSERT_NE(machine + 1, p.scenes.end());
    EXPECT_EQ(*(machine + 1), "GamePlaySceneDrying");
    expectBothLoadsWashed(p);
    ASSERT_EQ(p.lastDump.count("GamePlaySceneWashingMachine"), 1u);
    EXPECT_LT(p.lastDump.at("GamePlaySceneWashingMachine").h, 640) << "the banner's room squeezes the scene";
}

// A child who touches nothing for 50 s at the first step hears its prompt again 15 s after it
// first played and 30 s after that; the tap that follows loads the garment as ever. With the
// runner's flag turning the setting off, the same wait is silent.
TEST(MachinePlaythrough, ALostChildHearsTheFirstStepsPromptAgainAfter15And45Seconds)
{
    const std::string whites = "Sounds/machine-wash/speaking/move-white-clothes.mp3";
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        std::vector<double> repeatsAt;
    };
    const Case cases[] = {
        {"repeats on by default", {}, {15.0, 45.0}},
        {"turned off with the runner's flag", {"--repeat-prompts", "off"}, {}},
    };
    for (const Case& c : cases) {
        runner::TemporaryDirectory dir("pb-machine-lost-");
        std::vector<std::string> args{
            "--script",          std::string(PB_SOURCE_DIR) + "/scripts/play/machine-lost.txt",
            "--trace",           dir.path() + "trace.jsonl",
            "--assets",          PB_ASSET_DIR,
            "--no-draw",         "--shots",
            dir.path() + "shots"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(runner_process::run(args, dir.path() + "stderr.txt"), 0)
            << c.name << ": " << runner_process::tail(runner_process::readAll(dir.path() + "stderr.txt"));

        const std::vector<Heard> heard = heardInMachine(dir.path() + "trace.jsonl");
        std::vector<double> repeats;
        std::vector<std::string> others;
        for (const Heard& h : heard) {
            // The entrance prompt itself plays as the scene comes on stage.
            if (h.path == whites && h.at > 0.5)
                repeats.push_back(h.at);
            else if (h.path != whites)
                others.push_back(h.path);
        }
        ASSERT_EQ(repeats.size(), c.repeatsAt.size()) << c.name;
        for (size_t i = 0; i < repeats.size(); ++i) EXPECT_NEAR(repeats[i], c.repeatsAt[i], 1.0 / 60) << c.name;
        EXPECT_EQ(others, std::vector<std::string>{"Sounds/select-2.mp3"})
            << c.name << ": only the load's click follows";
    }
}

} // namespace
