// The hand wash played by the real runner, on its own script and inside the whole game washed
// by hand: the scenes on the way there and on, the prompts of every garment's cycle in order,
// and the scene's last state in its dump, with every garment rubbed and in its bucket slot
// and the next button pulsing.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using runner_process::str;
using trace_reader::DumpedNode;

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> sounds; // "op path"
    std::map<std::string, DumpedNode> lastDump;
    int shots = 0;
};

Played play(const char* script, trace_reader::PlayOptions options = {})
{
    Played p;
    runner::TemporaryDirectory dir("pb-handwash-");
    // Only the trace and the pictures matter: frames between the pictures are not drawn.
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), options);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);

    trace_reader::forEachEvent(run.trace, [&](const json_t* o, const std::string& ev) {
        if (ev == "scene") p.scenes.push_back(str(o, "name"));
        if (ev == "sound") p.sounds.push_back(str(o, "op") + " " + str(o, "path"));
        if (ev == "dump" && str(o, "scene") == "GamePlaySceneHandWash") p.lastDump = trace_reader::dumpedNodes(o);
    });
    p.shots = trace_reader::countPictures(dir.path() + "shots");
    return p;
}

// The scene's prompts and its rub loop, in the order they came.
std::vector<std::string> cyclePrompts(const Played& p)
{
    const std::string say = "effect Sounds/hand-wash/speaking/";
    const std::set<std::string> watched = {say + "start.mp3",
                                           say + "open-tab-please.mp3",
                                           say + "put-on-table.mp3",
                                           say + "drop-powder.mp3",
                                           say + "spunch-it.mp3",
                                           say + "rub-with-hands.mp3",
                                           say + "drop-in-water-bucket.mp3",
                                           "loop Sounds/hand-wash/hand-rub.mp3"};
    std::vector<std::string> got;
    for (const std::string& s : p.sounds) {
        if (watched.count(s)) got.push_back(s);
    }
    return got;
}

// The tap once, then each garment's cycle; spongeTouches(k) is how often the script touches
// garment k's sponge.
std::vector<std::string> expectedPrompts(int (*spongeTouches)(int))
{
    const std::string say = "effect Sounds/hand-wash/speaking/";
    std::vector<std::string> want = {say + "start.mp3", say + "open-tab-please.mp3"};
    for (int k = 1; k <= 10; ++k) {
        want.push_back(say + "put-on-table.mp3");
        want.push_back(say + "drop-powder.mp3");
        for (int i = 0; i < spongeTouches(k); ++i) want.push_back(say + "spunch-it.mp3");
        want.push_back(say + "rub-with-hands.mp3");
        want.push_back("loop Sounds/hand-wash/hand-rub.mp3");
        want.push_back(say + "drop-in-water-bucket.mp3");
    }
    return want;
}

// Every garment rubbed and in its bucket slot, the hints gone, the next button pulsing. The
// banner's squeeze scales every height by squeezeY about the bottom edge.
void expectWashedAndDone(const Played& p, double squeezeY)
{
    struct Slot {
        double x, y;
        const char* rubbed;
    };
    const Slot slots[11] = {{},
                            {450, 197.5, "Handwashing/c-6.png"},
                            {465, 197.5, "Handwashing/c-7.png"},
                            {463, 197, "Handwashing/c-8.png"},
                            {480, 197, "Handwashing/c-9.png"},
                            {480, 197, "Handwashing/c-10.png"},
                            {470, 35.5, "Handwashing/c-1.png"},
                            {478, 34, "Handwashing/c-2.png"},
                            {480, 32, "Handwashing/c-3.png"},
                            {460, 31, "Handwashing/c-4.png"},
                            {484, 30, "Handwashing/c-5.png"}};
    ASSERT_FALSE(p.lastDump.empty());
    for (int k = 1; k <= 10; ++k) {
        const std::string name = "garments[" + std::to_string(k) + "]";
        ASSERT_EQ(p.lastDump.count(name), 1u) << name;
        const DumpedNode& g = p.lastDump.at(name);
        EXPECT_NEAR(g.cx, slots[k].x, 0.01) << name;
        EXPECT_NEAR(g.cy, slots[k].y * squeezeY, 0.01) << name;
        EXPECT_EQ(g.texture, slots[k].rubbed) << name;
    }
    EXPECT_GT(p.lastDump.at("nextButton").actions, 0);
    EXPECT_FALSE(p.lastDump.at("bucketHintHand").visible);
    EXPECT_FALSE(p.lastDump.at("rubHintHand").visible);
    EXPECT_TRUE(p.lastDump.at("basinWater").visible);
}

class HandWashPlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() { played = new Played(play("handwash.txt")); }
    static void TearDownTestSuite()
    {
        delete played;
        played = nullptr;
    }
    static Played* played;
};

Played* HandWashPlaythrough::played = nullptr;

TEST_F(HandWashPlaythrough, GoesThereByTheNextButtonsAndOnToTheDryingLine)
{
    EXPECT_EQ(played->scenes,
              (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                        "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                        "GamePlaySceneSelection", "GamePlaySceneHandWash", "GamePlaySceneDrying"}));
    EXPECT_EQ(played->shots, 13);
}

// Exactly these prompts, in this order. The first garment's sponge is touched once more, to
// show the scrub half done.
TEST_F(HandWashPlaythrough, EveryGarmentGoesThroughTheWholeCycle)
{
    EXPECT_EQ(cyclePrompts(*played), expectedPrompts([](int k) { return k == 1 ? 3 : 2; }));
}

TEST_F(HandWashPlaythrough, EndsWithEveryGarmentRinsedInItsSlotAndTheNextButtonPulsing)
{
    expectWashedAndDone(*played, 1.0);
}

// The whole game washed by hand: the banner of 100 pixels squeezes the scene to 540/640.
TEST(WholeGameByHand, WashesAllTenAndGoesOnToTheDryingLine)
{
    const Played p = play("game-hand.txt", trace_reader::withBanner({}));
    const auto at = std::find(p.scenes.begin(), p.scenes.end(), "GamePlaySceneHandWash");
    ASSERT_NE(at, p.scenes.end());
    ASSERT_NE(at + 1, p.scenes.end());
    EXPECT_EQ(*(at + 1), "GamePlaySceneDrying");
    EXPECT_EQ(cyclePrompts(p), expectedPrompts([](int) { return 2; }));
    expectWashedAndDone(p, 1.0 - 100.0 / 640.0);
}

} // namespace
