// The drive to the mall, the drive home and the front door played by the real runner on their
// scripts: the scenes they pass, the sounds of each scene in order (taps that must do nothing
// say nothing), and the scene's state at its end as the trace's last dump shows it.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using runner_process::str;

struct NodeExpectation {
    const char* node;
    const char* field; // a field of a dumped node: "visible", "x", "actions", "texture" ...
    const char* value; // as the trace writes it; numbers are compared to within 0.05
};

struct ScenePlaythrough {
    const char* script;
    std::vector<std::string> scenes;
    const char* played; // the scene whose sounds are checked
    // "op path", every sound from the scene's entrance (its prompt comes just before) to its
    // next button, exactly.
    std::vector<std::string> sounds;
    std::vector<NodeExpectation> end;
};

const char* kCarTap = "effect Sounds/select-2.mp3";
const char* kEngine = "loop Sounds/mommy-going-for-shopping/car-running.mp3";
const char* kStop = "stop-effects ";
const char* kClick = "effect Sounds/Selection.mp3";

std::vector<std::string> withSteps(std::vector<std::string> head, int steps, std::vector<std::string> tail)
{
    // The first step sounds together with the first step's own sound, then one every 0.3 s.
    for (int i = 0; i < steps; ++i)
        head.push_back("effect Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3");
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// clang-format off
const ScenePlaythrough kPlaythroughs[] = {
    {"drive-to-mall.txt",
     {"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping"},
     "GamePlaySceneHomeToMall",
     {kCarTap, kCarTap, kEngine, kStop,
      "effect Sounds/mommy-going-for-shopping/reached.mp3", kStop, kClick},
     {{"roadStrips[1]", "x", "-2880"},
      {"roadStrips[4]", "x", "0"},
      {"roadStrips[4]", "texture", "HomeToMall/4.png"},
      {"roadStrips[2]", "actions", "0"},
      {"tyreLeft", "actions", "0"},
      {"tyreRight", "actions", "0"},
      {"startCar", "visible", "false"},
      {"roadCar", "visible", "true"},
      {"hintHand", "visible", "false"},
      {"nextButton", "actions", "1"}}},
    {"drive-home.txt",
     {"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping", "GamePlaySceneMallToHome",
      "GamePlaySceneDoor"},
     "GamePlaySceneMallToHome",
     {kCarTap, kCarTap, kEngine, kStop, "effect Sounds/coming-back-to-home/reached-home.mp3", kStop, kClick},
     {{"roadStrips[1]", "x", "2880"},
      {"roadStrips[4]", "x", "0"},
      {"roadStrips[4]", "texture", "HomeToMall/1.png"},
      {"roadStrips[3]", "actions", "0"},
      {"tyreLeft", "actions", "0"},
      {"tyreRight", "actions", "0"},
      {"startCar", "visible", "false"},
      {"roadCar", "visible", "true"},
      {"nextButton", "actions", "1"}}},
    {"door.txt",
     {"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping", "GamePlaySceneMallToHome",
      "GamePlaySceneDoor", "GamePlaySceneInDoor"},
     "GamePlaySceneDoor",
     // A step every 0.3 s from the tap until the walk ends at 5.5 s: 19 of them.
     withSteps({"effect Sounds/mommy-in-front-of-home/door-lock.mp3", "effect Sounds/mommy-in-front-of-home/taking-step.mp3"},
               19, {kStop, kClick}),
     {{"doorLock", "rotation", "60"},
      {"doorRight", "x", "451"},
      {"doorLeft", "x", "-171"},
      {"walkingMother", "visible", "false"},
      {"walkingMother", "actions", "0"},
      {"motherInside", "visible", "true"},
      {"doorHintHand", "visible", "false"},
      {"motherHintHand", "visible", "false"},
      {"nextButton", "actions", "1"}}},
};
// clang-format on

void PrintTo(const ScenePlaythrough& p, std::ostream* os) { *os << p.script; }

std::string fieldText(const json_t* v)
{
    if (json_is_true(v)) return "true";
    if (json_is_false(v)) return "false";
    if (json_is_string(v)) return json_string_value(v);
    if (json_is_number(v)) return std::to_string(json_number_value(v));
    return "?";
}

bool sameValue(const json_t* v, const std::string& want)
{
    if (json_is_number(v)) return std::abs(json_number_value(v) - std::stod(want)) < 0.05;
    return fieldText(v) == want;
}

class DriveAndDoorPlaythrough : public ::testing::TestWithParam<ScenePlaythrough> {};

TEST_P(DriveAndDoorPlaythrough, PlaysTheSceneThroughToItsEnd)
{
    const ScenePlaythrough& p = GetParam();
    runner::TemporaryDirectory dir("pb-drive-");
    const trace_reader::ScriptRun run =
        trace_reader::playScript(p.script, dir.path(), trace_reader::kWritableWithoutShots);
    ASSERT_EQ(run.status, 0) << runner_process::tail(run.errors);

    std::vector<std::string> scenes, sounds;
    json_t* lastDump = nullptr;
    std::ifstream in(run.trace);
    for (std::string line; std::getline(in, line);) {
        json_error_t err;
        json_t* o = json_loads(line.c_str(), 0, &err);
        ASSERT_NE(o, nullptr) << line;
        const std::string ev = str(o, "ev");
        if (ev == "scene") scenes.push_back(str(o, "name"));
        // The sounds from the scene's entrance until the next scene's.
        const bool inScene = !scenes.empty() && scenes.back() == p.played;
        if (ev == "sound" && inScene) sounds.push_back(str(o, "op") + " " + str(o, "path"));
        if (ev == "dump" && str(o, "scene") == p.played) {
            json_decref(lastDump);
            lastDump = json_incref(o);
        }
        json_decref(o);
    }
    EXPECT_EQ(scenes, p.scenes);
    // What the next scene plays while it is set up comes in the same frame as the click.
    const auto click = std::find(sounds.rbegin(), sounds.rend(), kClick);
    ASSERT_NE(click, sounds.rend());
    sounds.erase(click.base(), sounds.end());
    EXPECT_EQ(sounds, p.sounds);

    ASSERT_NE(lastDump, nullptr) << "the script dumps the scene at its end";
    const json_t* nodes = json_object_get(lastDump, "nodes");
    for (const NodeExpectation& e : p.end) {
        const json_t* found = nullptr;
        for (std::size_t i = 0; i < json_array_size(nodes); ++i) {
            const json_t* n = json_array_get(nodes, i);
            if (str(n, "name") == e.node) found = n;
        }
        ASSERT_NE(found, nullptr) << e.node;
        const json_t* v = json_object_get(found, e.field);
        EXPECT_TRUE(sameValue(v, e.value)) << e.node << "." << e.field << " = " << fieldText(v) << ", want " << e.value;
    }
    json_decref(lastDump);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DriveAndDoorPlaythrough, ::testing::ValuesIn(kPlaythroughs),
                         [](const auto& info) { return trace_reader::testNameOf(info.param.script); });

} // namespace
