// Each playthrough script played by the real runner, as a user would start it: it must end
// with status 0, and its trace must show the scenes in order, the key sounds and the host
// messages. Every trace line must be one JSON object of a known kind, in time order.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runner_process::messageName;
using runner_process::str;
using trace_reader::inOrder;
using trace_reader::joined;

struct Playthrough {
    const char* script;                // in scripts/play/
    std::vector<std::string> scenes;   // every "scene" event, in order
    std::vector<std::string> sounds;   // "op path", in order among the sounds (others may come between)
    std::vector<std::string> hostOut;  // message names, in order among the outgoing messages
    std::vector<std::string> hostIn;   // callback names, in order among the incoming messages
    std::vector<std::string> settings; // "key=value" set at some point
    int shots;                         // pictures written
    trace_reader::PlayOptions options; // the host's answers
    const char* name;                  // the test's name
};

const char* kWelcome = "effect Sounds/main-page/welcome.mp3";
const char* kMusic = "music Sounds/bg.mp3";

// The scene order of a whole game, from the main menu round to the main menu again.
std::vector<std::string> wholeGame(const char* washScene)
{
    return {"MainMenu",
            "GamePlaySceneHomeToMall",
            "GamePlaySceneBabyShopping",
            "GamePlaySceneMallToHome",
            "GamePlaySceneDoor",
            "GamePlaySceneInDoor",
            "GamePlaySceneSelection",
            washScene,
            "GamePlaySceneDrying",
            "GamePlayScenePressing",
            "SavePhotoScene",
            "MainMenu"};
}

// With a banner the menu learns its height; with the desktop's answers it learns there is none.
const Playthrough kPlaythroughs[] = {
    {"menu.txt",
     {"MainMenu"},
     {kMusic, kWelcome},
     {"loadAdMobBanner", "loadMoreApp"},
     {},
     {"firstLaunchDone=true"},
     3,
     {},
     "menu"},
    {"menu.txt",
     {"MainMenu"},
     {kMusic, kWelcome},
     {"loadAdMobBanner", "loadMoreApp"},
     {"returnFromBanner"},
     {"firstLaunchDone=true", "adData=100", "scaleY=true"},
     3,
     trace_reader::withBanner({}),
     "menu_banner"},
    {"game-hand.txt",
     wholeGame("GamePlaySceneHandWash"),
     {kMusic, kWelcome, "effect Sounds/Selection.mp3", "effect Sounds/select-2.mp3",
      "effect Sounds/selection-scene/hand-wash.mp3", "effect Sounds/Completion Sound magical_stars.mp3"},
     {"loadAdMobBanner", "loadAdMob", "loadAdMobInterstitial", "savePhoto"},
     {"returnFromBanner"},
     {"adData=100", "scaleY=true"},
     4,
     trace_reader::withBanner({}),
     "game_hand_banner"},
    {"game-machine.txt",
     wholeGame("GamePlaySceneWashingMachine"),
     {kMusic, kWelcome, "effect Sounds/Selection.mp3", "effect Sounds/select-2.mp3",
      "effect Sounds/selection-scene/machine-wash.mp3", "effect Sounds/Completion Sound magical_stars.mp3"},
     {"loadAdMobBanner", "loadAdMob", "loadAdMobInterstitial", "savePhoto"},
     {"returnFromBanner", "returnFromAD"},
     {"adData=0", "scaleY=true"},
     4,
     {false, true, -1, true},
     "game_machine_desktop_host"},
};

void PrintTo(const Playthrough& p, std::ostream* os) { *os << p.script; }

const std::set<std::string> kEventKinds = {"scene", "sound", "host-out",   "host-in", "setting",
                                           "log",   "file",  "messagebox", "dump"};

std::string valueText(const json_t* v)
{
    if (json_is_true(v)) return "true";
    if (json_is_false(v)) return "false";
    if (json_is_integer(v)) return std::to_string(json_integer_value(v));
    return json_is_string(v) ? json_string_value(v) : "?";
}

class PlaythroughScript : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PlaythroughScript, PlaysToTheEndWithTheExpectedTrace)
{
    const Playthrough& p = GetParam();
    runner::TemporaryDirectory dir("pb-play-");
    const trace_reader::ScriptRun run = trace_reader::playScript(p.script, dir.path(), p.options);
    ASSERT_EQ(run.status, 0) << runner_process::tail(run.errors);

    std::vector<std::string> scenes, sounds, hostOut, hostIn, settings;
    std::ifstream in(run.trace);
    double last = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        json_error_t jerr;
        json_t* o = json_loads(line.c_str(), 0, &jerr);
        ASSERT_TRUE(json_is_object(o)) << "line " << lineNumber << ": " << line;
        const json_t* t = json_object_get(o, "t");
        ASSERT_TRUE(json_is_number(t)) << line;
        EXPECT_GE(json_number_value(t), last) << "line " << lineNumber;
        last = json_number_value(t);
        const std::string ev = str(o, "ev");
        EXPECT_EQ(kEventKinds.count(ev), 1u) << line;
        if (ev == "scene") scenes.push_back(str(o, "name"));
        if (ev == "sound") sounds.push_back(str(o, "op") + " " + str(o, "path"));
        if (ev == "host-out") hostOut.push_back(messageName(str(o, "text")));
        if (ev == "host-in") hostIn.push_back(messageName(str(o, "text")));
        if (ev == "setting") settings.push_back(str(o, "key") + "=" + valueText(json_object_get(o, "value")));
        json_decref(o);
    }
    EXPECT_GT(lineNumber, 0);
    EXPECT_EQ(scenes, p.scenes);
    EXPECT_TRUE(inOrder(sounds, p.sounds)) << "sounds:" << joined(sounds);
    EXPECT_TRUE(inOrder(hostOut, p.hostOut)) << "host-out:" << joined(hostOut);
    EXPECT_TRUE(inOrder(hostIn, p.hostIn)) << "host-in:" << joined(hostIn);
    for (const std::string& s : p.settings) {
        EXPECT_NE(std::find(settings.begin(), settings.end(), s), settings.end()) << s << " in" << joined(settings);
    }
    EXPECT_EQ(trace_reader::countPictures(dir.path() + "shots"), p.shots);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlaythroughScript, ::testing::ValuesIn(kPlaythroughs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
