// The baby shop and the unpacking indoors played by the real runner on their scripts: the
// scenes on the way there and on, the sounds of every purchase and of every step of the walk
// in order, and each scene's last state in its dump, alone and within the whole game.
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

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> sounds;                                   // "op path"
    std::map<std::string, std::map<std::string, DumpedNode>> lastDump; // by scene, by node
    int shots = 0;
};

// Plays a script of scripts/play/, keeping the last dump of each scene.
Played play(const char* script, trace_reader::PlayOptions options = {})
{
    Played p;
    runner::TemporaryDirectory dir("pb-shopping-");
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), options);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);

    trace_reader::forEachEvent(run.trace, [&](const json_t* o, const std::string& ev) {
        if (ev == "scene") p.scenes.push_back(str(o, "name"));
        if (ev == "sound") p.sounds.push_back(str(o, "op") + " " + str(o, "path"));
        if (ev == "dump") p.lastDump[str(o, "scene")] = trace_reader::dumpedNodes(o);
    });
    p.shots = trace_reader::countPictures(dir.path() + "shots");
    return p;
}

// The sounds from the first one equal to from up to (not including) the next stop of all
// effects, which the scene's buttons make.
std::vector<std::string> soundsFrom(const std::vector<std::string>& sounds, const std::string& from)
{
    auto at = std::find(sounds.begin(), sounds.end(), from);
    std::vector<std::string> out;
    for (; at != sounds.end() && *at != "stop-effects "; ++at) out.push_back(*at);
    return out;
}

std::string effect(const std::string& path) { return "effect " + path; }

const std::string kDress = "Sounds/shopping scene/lovely-dress.mp3";
const std::string kBuyThis = "Sounds/shopping scene/should-buy-this.mp3";
const std::string kStep = "Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3";
// The banner of 100 pixels that the whole-game scripts report squeezes every height so.
constexpr double kBannerSqueeze = 1.0 - 100.0 / 640.0;

// From the prompt to switch the light on: nothing for a tap in the dark, then each
// purchase's three sounds together, item after item, until the scene is left.
void expectSevenPurchases(const Played& p)
{
    std::vector<std::string> want{effect("Sounds/shopping scene/turn-on-light.mp3")};
    for (int k = 1; k <= 7; ++k) {
        want.push_back(effect("Sounds/select-2.mp3"));
        want.push_back(effect(k <= 5 ? kDress : kBuyThis));
        want.push_back(effect("Sounds/tinytots-playpen/tinytots-playpen/baby-shopping/speaking/blocks.mp3"));
    }
    EXPECT_EQ(soundsFrom(p.sounds, want.front()), want);
}

// Every item in the cart between its halves, no bubble, the light on, the next button
// pulsing. Heights are squeezed by squeezeY about the bottom edge.
void expectShopDone(const Played& p, double squeezeY)
{
    ASSERT_EQ(p.lastDump.count("GamePlaySceneBabyShopping"), 1u);
    const std::map<std::string, DumpedNode>& dump = p.lastDump.at("GamePlaySceneBabyShopping");
    for (int k = 1; k <= 7; ++k) {
        const DumpedNode& item = dump.at("shopItems[" + std::to_string(k) + "]");
        EXPECT_GE(item.cx, 559) << k;
        EXPECT_LE(item.cx, 636) << k;
        EXPECT_GE(item.cy, 109 * squeezeY) << k;
        EXPECT_LE(item.cy, 146 * squeezeY) << k;
        EXPECT_EQ(item.z, 2) << k;
        EXPECT_EQ(item.actions, 0) << k;
        EXPECT_FALSE(dump.at("itemBubbles[" + std::to_string(k) + "]").visible) << k;
    }
    EXPECT_FALSE(dump.at("darkness").visible);
    EXPECT_FALSE(dump.at("introBubble").visible);
    EXPECT_EQ(dump.at("switchKnob").texture, "BabyShopping/b-1.png");
    EXPECT_EQ(dump.at("nextButton").actions, 1);
}

// The prompt, nothing for a tap beside her, her first step, a step sound for each of the
// twenty frames of the 8 s walk, the drop, the bag opening, until the scene is left.
void expectWalkAndUnpacking(const Played& p)
{
    std::vector<std::string> want{effect("Sounds/drop-clothes/start.mp3"),
                                  effect("Sounds/mommy-in-front-of-home/taking-step.mp3")};
    want.insert(want.end(), 20, effect(kStep));
    want.push_back(effect("Sounds/drop-clothes/drop-bags.mp3"));
    want.push_back(effect("Sounds/drop-clothes/shopping-bags-dropped.mp3"));
    EXPECT_EQ(soundsFrom(p.sounds, want.front()), want);
}

// The mother gone into her talking pose, the open bag at half size where it slid, the
// garments and the bubble out, the next button pulsing.
void expectUnpacked(const Played& p, double squeezeY)
{
    ASSERT_EQ(p.lastDump.count("GamePlaySceneInDoor"), 1u);
    const std::map<std::string, DumpedNode>& dump = p.lastDump.at("GamePlaySceneInDoor");
    const DumpedNode& walking = dump.at("walkingMother");
    EXPECT_FALSE(walking.visible);
    EXPECT_EQ(walking.texture, "InDoor/7.png");
    EXPECT_NEAR(walking.scaleX, 0.5, 1e-4);
    EXPECT_NEAR(walking.cx, 406.5 + 20, 0.1);
    EXPECT_NEAR(walking.cy, (263.5 + 25) * squeezeY, 0.1);
    EXPECT_TRUE(dump.at("talkingMother").visible);
    const DumpedNode& bag = dump.at("shoppingBag");
    EXPECT_TRUE(bag.visible);
    EXPECT_EQ(bag.texture, "InDoor/bag1.png");
    EXPECT_NEAR(bag.scaleX, 0.5, 1e-4);
    EXPECT_NEAR(bag.cx, 525 + 28.5, 0.1);
    EXPECT_NEAR(bag.cy, (271 - 22.5) * squeezeY, 0.1);
    for (const char* shown : {"redGarment", "blueGarment", "whiteGarment", "speechBubble"}) {
        EXPECT_TRUE(dump.at(shown).visible) << shown;
    }
    EXPECT_FALSE(dump.at("hintHand").visible);
    EXPECT_EQ(dump.at("nextButton").actions, 1);
}

// The scene that follows the named one in the order they came.
std::string after(const Played& p, const std::string& scene)
{
    const auto at = std::find(p.scenes.begin(), p.scenes.end(), scene);
    return at == p.scenes.end() || at + 1 == p.scenes.end() ? std::string() : *(at + 1);
}

TEST(ShoppingPlaythrough, SevenItemsGoIntoTheCartInOrder)
{
    const Played p = play("shopping.txt");
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome"}));
    expectSevenPurchases(p);
    expectShopDone(p, 1.0);
    EXPECT_EQ(p.shots, 5);
}

TEST(InDoorPlaythrough, TheMotherWalksInAndTheBagOpens)
{
    const Played p = play("indoor.txt");
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                                  "GamePlaySceneSelection"}));
    expectWalkAndUnpacking(p);
    expectUnpacked(p, 1.0);
    EXPECT_EQ(p.shots, 4);
}

// The whole game, both ways of washing, with the banner's squeeze: the shop and the
// unpacking are played through on the way.
TEST(WholeGameShoppingTrip, BuysEverythingAndUnpacksOnBothWays)
{
    for (const char* script : {"game-hand.txt", "game-machine.txt"}) {
        SCOPED_TRACE(script);
        const Played p = play(script, trace_reader::withBanner({}));
        EXPECT_EQ(after(p, "GamePlaySceneBabyShopping"), "GamePlaySceneMallToHome");
        EXPECT_EQ(after(p, "GamePlaySceneInDoor"), "GamePlaySceneSelection");
        expectSevenPurchases(p);
        expectShopDone(p, kBannerSqueeze);
        expectWalkAndUnpacking(p);
        expectUnpacked(p, kBannerSqueeze);
    }
}

} // namespace
