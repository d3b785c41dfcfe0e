// The touch storm on every scene of the game, under whatever sanitizers the build carries.
// PB_STORM_SECONDS sets the simulated seconds per scene (120 by default); PB_STORM_SEED another
// storm.
#include "soak/TouchStorm.h"

#include "GamePlaySceneBabyShopping.h"
#include "GamePlaySceneDoor.h"
#include "GamePlaySceneDrying.h"
#include "GamePlaySceneHandWash.h"
#include "GamePlaySceneHomeToMall.h"
#include "GamePlaySceneInDoor.h"
#include "GamePlaySceneMallToHome.h"
#include "GamePlayScenePressing.h"
#include "GamePlaySceneSelection.h"
#include "GamePlaySceneWashingMachine.h"
#include "MainMenu.h"
#include "SavePhotoScene.h"

#include "NativeStartup.h"
#include "runner/ScriptParser.h"

#include "base/Ref.h"
#include "render/TextureCache.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Flags = std::vector<bool>;

// Wraps a typed reader as the reader StormScene stores. T is named by the caller and must derive
// from the type the reader takes, as GamePlaySceneHomeToMall does from RoadTrip. The reader is
// held by value, so it lives as long as the returned function.
template <class T, class Fn>
std::function<Flags(engine::Node*)> flagsOf(Fn read)
{
    // A null layer, or one of another class, gives an empty list instead of a bad read.
    return [read](engine::Node* layer) {
        auto* scene = dynamic_cast<T*>(layer);
        return scene ? read(*scene) : Flags{};
    };
}

// Both ends are included: append(f, s.picked, 1, 10) adds the ten entries 1 to 10 and skips entry
// 0. The range must therefore hold at least last + 1 entries.
template <class Range>
void append(Flags& flags, const Range& range, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last; ++i) flags.push_back(range[i]);
}

// clang-format off
const soak::StormScene kScenes[] = {
    {"MainMenu", [] { return MainMenu::scene(); }, nullptr},
    {"DriveToTheMall", [] { return GamePlaySceneHomeToMall::scene(); },
     flagsOf<GamePlaySceneHomeToMall>([](const RoadTrip& s) { return Flags{s.carCalled}; })},
    {"BabyShopping", [] { return GamePlaySceneBabyShopping::scene(); },
     flagsOf<GamePlaySceneBabyShopping>(
         [](const GamePlaySceneBabyShopping& s) { return Flags{s.lightsOn, s.firstItemBought}; })},
    {"DriveHome", [] { return GamePlaySceneMallToHome::scene(); },
     flagsOf<GamePlaySceneMallToHome>([](const RoadTrip& s) { return Flags{s.carCalled}; })},
    {"FrontDoor", [] { return GamePlaySceneDoor::scene(); },
     flagsOf<GamePlaySceneDoor>([](const GamePlaySceneDoor& s) { return Flags{s.doorOpened, s.motherWalking}; })},
    {"UnpackingIndoors", [] { return GamePlaySceneInDoor::scene(); },
     flagsOf<GamePlaySceneInDoor>(
         [](const GamePlaySceneInDoor& s) { return Flags{s.motherWalking, s.walkEnded != 0}; })},
    {"WashSelection", [] { return GamePlaySceneSelection::scene(); },
     flagsOf<GamePlaySceneSelection>(
         [](const GamePlaySceneSelection& s) { return Flags{s.machineChosen, s.handChosen}; })},
    {"HandWash", [] { return GamePlaySceneHandWash::scene(); },
     flagsOf<GamePlaySceneHandWash>([](const GamePlaySceneHandWash& s) {
         // Each flag keeps its position from one reading to the next: tapOpened at 0, whitesPlaced
         // at 1, then rubDone[1] at 2 up to rubDone[10] at 11. A flag added here must not make the
         // length or order depend on the scene's state.
         Flags f{s.tapOpened, s.whitesPlaced};
         append(f, s.rubDone, 1, 10);
         return f;
     })},
    {"WashingMachine", [] { return GamePlaySceneWashingMachine::scene(); },
     flagsOf<GamePlaySceneWashingMachine>([](const GamePlaySceneWashingMachine& s) {
         Flags f{s.coloursOpen};
         append(f, s.picked, 1, 10);
         return f;
     })},
    {"DryingLine", [] { return GamePlaySceneDrying::scene(); },
     flagsOf<GamePlaySceneDrying>([](const GamePlaySceneDrying& s) {
         Flags f{s.coloursOpen, s.nextButtonPulsing};
         append(f, s.picked, 1, 10);
         return f;
     })},
    {"Ironing", [] { return GamePlayScenePressing::scene(); },
     flagsOf<GamePlayScenePressing>([](const GamePlayScenePressing& s) {
         // Twenty flags: whitesOpen at 0, picked[1] to picked[10] at 1 to 10, ironed[1] to
         // ironed[9] at 11 to 19.
         Flags f{s.whitesOpen};
         append(f, s.picked, 1, 10);
         append(f, s.ironed, 1, 9);
         return f;
     })},
    {"PhotoFinish", [] { return SavePhotoScene::scene(nullptr); }, nullptr},
};
// clang-format on

double stormSeconds()
{
    const char* text = std::getenv("PB_STORM_SECONDS");
    // atof gives 0 for text it cannot read, so an unset, unreadable, zero or negative value ends
    // up as the 120 second default.
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0 ? seconds : 120.0;
}

// Unlike the seconds, 0 is a seed like any other: text that strtoul cannot read gives seed 0, and
// only an unset variable gives 2024.
unsigned stormSeed()
{
    const char* text = std::getenv("PB_STORM_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 2024u;
}

// Nothing of the scene left: an empty scene up, its pictures dropped from the cache, every
// object that was autoreleased gone.
std::size_t liveAfterLeaving(pbtest::GameHarness& game)
{
    // The empty scene is itself among the objects counted. That cancels out, because the baseline
    // and the final count are both taken through this function.
    game.showScene(engine::Scene::create());
    game.runFrames(3);
    engine::TextureCache::instance().removeAll();
    game.runFrames(1);
    return engine::Ref::liveCount();
}

class TouchStormOn : public ::testing::TestWithParam<soak::StormScene> {};

// One scene is visited quietly for a baseline, stormed, then left again. The checks go from the
// storm's own faults to growth between visits, growth within a visit and, last, objects still
// alive after leaving.
TEST_P(TouchStormOn, NothingBreaksLeaksOrGoesBackwards)
{
    const soak::StormScene& scene = GetParam();
    pbtest::GameHarness game;
    // The photo finish shows the ironing room's photo, as the game leaves it.
    std::filesystem::copy_file(PB_SOURCE_DIR "/scripts/play/fixtures/picture1.png",
                               game.writableDir() + SavePhotoScene::kPhotoFile);
    game.start();
    ASSERT_TRUE(game.finishEntrance());

    // One quiet visit first, so that what the engine makes once and keeps is in the baseline.
    ASSERT_TRUE(game.showScene(scene.make()));
    game.advance(2.0);
    const std::size_t baseline = liveAfterLeaving(game);

    // The report is declared outside the block and the storm inside it, so the storm is destroyed
    // before the final live count is taken.
    soak::StormReport report;
    {
        // Each scene its own storm.
        soak::TouchStorm storm(game, scene, stormSeed() + static_cast<unsigned>(std::hash<std::string>{}(scene.label)));
        report = storm.run(stormSeconds());
    }
    // ADD_FAILURE does not end the test, so every fault is listed and the checks below still run.
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;

    // Each fresh visit starts with as many objects and nodes as the first visits did: nothing
    // piles up from one visit to the next (a few late host answers may still be on their way).
    ASSERT_GE(report.visitObjects.size(), 2u);
    // Takes the half-open range from..to, which must not be empty: max_element would return the
    // end iterator, and that may not be dereferenced.
    const auto maxOf = [](const std::vector<std::size_t>& v, std::size_t from, std::size_t to) {
        return *std::max_element(v.begin() + static_cast<std::ptrdiff_t>(from),
                                 v.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // Rounded up, so the first half gets the odd visit: with 5 visits half is 3, comparing visits
    // 0 to 2 with 3 and 4. The assertion of at least 2 visits keeps both halves non-empty. The
    // same split is used for the nodes.
    const std::size_t half = (report.visitObjects.size() + 1) / 2;
    // If the first half peaked at 500 objects, a later visit may start with 508 but not with 509.
    EXPECT_LE(maxOf(report.visitObjects, half, report.visitObjects.size()), maxOf(report.visitObjects, 0, half) + 8)
        << "live objects keep growing from visit to visit";
    // Nodes get no allowance: one more than the first half's peak fails.
    EXPECT_LE(maxOf(report.visitNodes, half, report.visitNodes.size()), maxOf(report.visitNodes, 0, half))
        << "nodes keep growing from visit to visit";
    // And within a visit they stay bounded.
    ASSERT_FALSE(report.liveObjects.empty());
    // A coarse ceiling measured from the fresh visits: a first-half peak of 500 allows 4 * 500 +
    // 100 = 2100 live objects at any sample.
    EXPECT_LE(maxOf(report.liveObjects, 0, report.liveObjects.size()), 4 * maxOf(report.visitObjects, 0, half) + 100);

    // Compared for equality, with no allowance, so a single object left over fails. A count below
    // the baseline fails too.
    EXPECT_EQ(liveAfterLeaving(game), baseline) << "objects outlived the scene";

    std::printf("storm %s: %.0f simulated s, %d events (%d touches, %d host answers), %d visits, "
                "%d scene changes, %zu flags reached, live objects %zu..%zu, nodes %zu..%zu\n",
                scene.label, report.seconds, report.events, report.touches, report.hostAnswers, report.sceneVisits,
                report.sceneChanges, report.mostFlagsSet,
                *std::min_element(report.liveObjects.begin(), report.liveObjects.end()),
                *std::max_element(report.liveObjects.begin(), report.liveObjects.end()),
                *std::min_element(report.nodes.begin(), report.nodes.end()),
                *std::max_element(report.nodes.begin(), report.nodes.end()));
}

// One command of a playthrough script, carried out through the harness; what only the runner
// does (pictures, dumps, scene checks) is left out.
void play(pbtest::GameHarness& game, const runner::ScriptCommand& c, int& finger)
{
    using runner::ScriptVerb;
    engine::HeadlessPlatform& platform = game.platform();
    // Worked out for every command, though only those with a point of their own use it.
    const engine::Vec2 p1 = pbtest::GameHarness::designToWindow(c.x1, c.y1);
    switch (c.verb) {
    case ScriptVerb::Wait:
        game.advance(c.seconds);
        break;
    case ScriptVerb::TapPoint:
        game.tap(c.x1, c.y1);
        break;
    case ScriptVerb::TapNode:
        // The result is dropped, here and for DragNode, so a node that is not found does not stop
        // the script. A game that strays from its path shows in the final check for
        // SavePhotoScene.
        game.tapNode(c.text);
        break;
    case ScriptVerb::DragNode:
        game.dragNode(c.text, c.x2, c.y2, c.moves);
        break;
    case ScriptVerb::DragPoints: {
        const engine::Vec2 p2 = pbtest::GameHarness::designToWindow(c.x2, c.y2);
        // A new id for each press, starting at 2 as the caller passes 1. The storm's own counter
        // starts at 1000, well away from a script's few presses.
        const int id = ++finger;
        platform.touchDown(id, p1);
        game.runFrames(1);
        // One move per frame, the last landing exactly on p2: 4 moves go to 0.25, 0.5, 0.75 and 1
        // of the way. With no moves the loop is skipped, and the finger lifts at p2 without a
        // division by zero.
        for (int i = 1; i <= c.moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(c.moves);
            platform.touchMove(id, {p1.x + (p2.x - p1.x) * f, p1.y + (p2.y - p1.y) * f});
            game.runFrames(1);
        }
        platform.touchUp(id, p2);
        game.runFrames(1);
        break;
    }
    case ScriptVerb::Down:
        // The finger stays down across commands. Move, Up and Cancel act on the latest id, so they
        // must come before another Down or DragPoints takes a new one; taps and node drags use the
        // harness's own ids and do not disturb it.
        platform.touchDown(++finger, p1);
        game.runFrames(1);
        break;
    case ScriptVerb::Move:
        platform.touchMove(finger, p1);
        game.runFrames(1);
        break;
    case ScriptVerb::Up:
        platform.touchUp(finger, p1);
        game.runFrames(1);
        break;
    case ScriptVerb::Cancel:
        platform.touchCancel(finger, p1);
        game.runFrames(1);
        break;
    case ScriptVerb::Host:
        // The text goes to the game as written in the script, so it has to be a whole wire
        // message.
        game.answerHost(c.text);
        break;
    case ScriptVerb::Background:
        pebblebrook::onPause();
        break;
    case ScriptVerb::Foreground:
        pebblebrook::onResume();
        break;
    case ScriptVerb::Shot:
    case ScriptVerb::Dump:
    case ScriptVerb::ExpectScene:
        break;
    }
}

std::vector<soak::StormScene> allScenes()
{
    return std::vector<soak::StormScene>(std::begin(kScenes), std::end(kScenes));
}

class StormAlongThePlaythrough : public ::testing::TestWithParam<const char*> {};

// The whole game played by its script with noise between the steps: touches on whatever is
// on screen (never a button), waits, background and back, host answers late, twice and
// garbled. The steps still carry the game to its photo, and no scene's flags go back on the way.
TEST_P(StormAlongThePlaythrough, TheGameStillGetsThereAndNothingGoesBack)
{
    // A file that cannot be opened leaves the text empty; a script without commands is stopped by
    // the second assertion below.
    std::ifstream in(std::string(PB_SOURCE_DIR "/scripts/play/") + GetParam());
    std::stringstream text;
    text << in.rdbuf();
    runner::ScriptError error;
    const auto commands = runner::ScriptParser::parse(text.str(), &error);
    ASSERT_TRUE(error.message.empty()) << error.line << ": " << error.message;
    ASSERT_FALSE(commands.empty());

    pbtest::GameHarness game;
    // The entrance is not waited for here: frames pass only through the commands and the storm, so
    // the first noise may fall into it.
    game.start();
    soak::StormReport report;
    {
        soak::TouchStorm storm(game, allScenes(), stormSeed());
        // A generator apart from the storm's, though with the same seed: which steps are followed
        // by noise does not depend on how many numbers the storm has drawn.
        std::mt19937 random(stormSeed());
        int finger = 1;
        for (const runner::ScriptCommand& c : commands) {
            play(game, c, finger);
            // Due answers are delivered and flags checked after the script's step and again after
            // the noise, so a fault shows up close to the event that caused it.
            storm.settle();
            if (random() % 100 < 50) {
                storm.noise();
                storm.settle();
            }
        }
        // Must come before the storm goes out of scope: the answers still pending are delivered
        // here and can add faults to the report.
        report = storm.finish();
    }
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    std::string path;
    for (const std::string& name : report.scenesSeen) path += name + " ";
    EXPECT_NE(std::find(report.scenesSeen.begin(), report.scenesSeen.end(), "SavePhotoScene"), report.scenesSeen.end())
        << path;
    std::printf("storm along %s: %d noise events (%d touches, %d host answers), %zu scenes: %s\n", GetParam(),
                report.events, report.touches, report.hostAnswers, report.scenesSeen.size(), path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Scripts, StormAlongThePlaythrough, ::testing::Values("game-hand.txt", "game-machine.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Cuts the 5 characters of "game-" and the 4 of ".txt", as GoogleTest
                             // allows no dash or dot in a test name: "game-hand.txt" has 13
                             // characters, so 4 are kept, "hand". A new script needs the same form
                             // of name.
                             return std::string(info.param).substr(5, std::string(info.param).size() - 9);
                         });

INSTANTIATE_TEST_SUITE_P(Scenes, TouchStormOn, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<soak::StormScene>& info) {
                             // Labels become test names, so they must be unique and made of
                             // letters, digits or underscores.
                             return std::string(info.param.label);
                         });

} // namespace
