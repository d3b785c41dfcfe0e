// The washing machine played by the real runner, on its own script and as a part of the whole
// game (where the banner's room squeezes the scene): the sounds of both loads in their order,
// and the scene's state at the end: every garment washed and back at its spot in its basket,
// the water gone, the door open, the next button pulsing.
#include "RunnerProcess.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using runner_process::str;

struct DumpedNode {
    bool visible = false;
    double x = 0, y = 0, w = 0, h = 0, rotation = 0;
    std::string texture;
    long long actions = 0;
};

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> effectsInMachine; // effects from the machine's choice until it is left
    std::map<std::string, DumpedNode> lastDump; // the washing machine's
};

double number(const json_t* o, const char* key) { return json_number_value(json_object_get(o, key)); }

Played play(const char* script, const headless::TemporaryDirectory& dir)
{
    const std::string trace = dir.path() + "trace.jsonl";
    const int status = runner_process::run({"--script", std::string(PB_SOURCE_DIR) + "/scripts/play/" + script,
                                            "--trace", trace, "--shots", dir.path() + "shots", "--assets", PB_ASSET_DIR,
                                            "--no-draw"},
                                           dir.path() + "stderr.txt");
    EXPECT_EQ(status, 0) << runner_process::tail(runner_process::readAll(dir.path() + "stderr.txt"));

    Played p;
    bool chosen = false, entered = false, left = false;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        json_error_t err;
        json_t* o = json_loads(line.c_str(), 0, &err);
        if (!o) continue;
        const std::string ev = str(o, "ev");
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
            p.lastDump.clear();
            size_t i;
            json_t* n;
            json_array_foreach(json_object_get(o, "nodes"), i, n)
            {
                DumpedNode d;
                d.visible = json_is_true(json_object_get(n, "visible"));
                d.x = number(n, "x");
                d.y = number(n, "y");
                d.w = number(n, "w");
                d.h = number(n, "h");
                d.rotation = number(n, "rotation");
                d.texture = str(n, "texture");
                d.actions = json_integer_value(json_object_get(n, "actions"));
                p.lastDump[str(n, "name")] = d;
            }
        }
        json_decref(o);
    }
    return p;
}

// Whether want appears in got in order, other items allowed between.
bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    std::size_t k = 0;
    for (const std::string& g : got) {
        if (k < want.size() && g == want[k]) ++k;
    }
    return k == want.size();
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += "\n  " + x;
    return s;
}

// The return spots in design units, and the washed pictures.
struct Landed {
    const char* name;
    double x, y;
    const char* washed;
};

const Landed kLanded[] = {
    {"garments[1]", 222, 133, "MachineWash/c-1.png"},  {"garments[2]", 181, 133, "MachineWash/c-2.png"},
    {"garments[3]", 140, 133, "MachineWash/c-3.png"},  {"garments[4]", 99, 133, "MachineWash/c-4.png"},
    {"garments[5]", 58, 133, "MachineWash/c-5.png"},   {"garments[6]", 874, 130, "MachineWash/c-6.png"},
    {"garments[7]", 832, 133, "MachineWash/c-7.png"},  {"garments[8]", 790, 133, "MachineWash/c-8.png"},
    {"garments[9]", 748, 133, "MachineWash/c-9.png"},  {"garments[10]", 706, 133, "MachineWash/c-10.png"},
};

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
    headless::TemporaryDirectory dir("pb-machine-");
    const Played p = play("machine.txt", dir);
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                                  "GamePlaySceneSelection", "GamePlaySceneWashingMachine"}));
    expectBothLoadsWashed(p);
}

// With the banner's room the scene is drawn squeezed while touches are not; the whole game's
// section still washes both loads, then goes on to the drying line.
TEST(MachinePlaythrough, TheWholeGameWashesBothLoadsUnderTheBanner)
{
    headless::TemporaryDirectory dir("pb-machine-game-");
    const Played p = play("game-machine.txt", dir);
    const auto machine = std::find(p.scenes.begin(), p.scenes.end(), "GamePlaySceneWashingMachine");
    ASSERT_NE(machine, p.scenes.end());
    ASSERT_NE(machine + 1, p.scenes.end());
    EXPECT_EQ(*(machine + 1), "GamePlaySceneDrying");
    expectBothLoadsWashed(p);
    ASSERT_EQ(p.lastDump.count("GamePlaySceneWashingMachine"), 1u);
    EXPECT_LT(p.lastDump.at("GamePlaySceneWashingMachine").h, 640) << "the banner's room squeezes the scene";
}

} // namespace
