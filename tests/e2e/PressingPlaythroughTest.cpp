// The ironing room played by the real runner, on its own script and as a part of both whole
// games (where the banner's room squeezes the scene): the sounds of the ten garments in their
// order, the room at the end (every garment ironed and hung under its hanger, the iron at its
// rest), and the photo the camera leaves in the writable directory: both files there, PNG data
// of the window's size that the room fills, sent for the gallery when the photo finish saves it.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include "render/Image.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using runner_process::str;
using trace_reader::count;
using trace_reader::DumpedNode;
using trace_reader::inOrder;
using trace_reader::joined;

constexpr const char* kRoom = "GamePlayScenePressing";
constexpr const char* kSelect = "Sounds/select-2.mp3";
constexpr const char* kLetsIron = "Sounds/hang-in-cabinet/speaking/lets-iron.mp3";
constexpr const char* kIronSound = "Sounds/hang-in-cabinet/iron-sound.mp3";
constexpr const char* kHanging = "Sounds/hang-in-cabinet/hanging-sound.wav";

struct Played {
    std::vector<std::string> scenes;
    std::vector<std::string> effectsInRoom;     // from the room's arrival until the photo finish's
    std::vector<std::string> hostOut;           // message names
    std::vector<std::string> files;             // written to the writable directory, in order
    std::map<std::string, DumpedNode> lastDump; // the room's
};

Played play(const std::string& script, const runner::TemporaryDirectory& dir,
            trace_reader::PlayOptions options = trace_reader::kWritable)
{
    // Only the trace and the files matter here, so frames are not drawn (shots and the camera's
    // picture still are): the whole game stays quick under the sanitizers.
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), options);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);

    Played p;
    bool inRoom = false;
    trace_reader::forEachEvent(run.trace, [&](const json_t* o, const std::string& ev) {
        if (ev == "scene") {
            p.scenes.push_back(str(o, "name"));
            inRoom = p.scenes.back() == kRoom;
        }
        if (ev == "sound" && str(o, "op") == "effect" && inRoom) p.effectsInRoom.push_back(str(o, "path"));
        if (ev == "host-out") p.hostOut.push_back(runner_process::messageName(str(o, "text")));
        if (ev == "file") p.files.push_back(str(o, "path"));
        if (ev == "dump" && str(o, "scene") == kRoom) p.lastDump = trace_reader::dumpedNodes(o);
    });
    return p;
}

std::string garment(int k) { return "garments[" + std::to_string(k) + "]"; }

// The ironed picture of each garment (index 1 to 10).
const char* const kIroned[] = {"",
                               "drying/d-6.png",
                               "drying/d-7.png",
                               "drying/d-8.png",
                               "drying/d-9.png",
                               "drying/d-10.png",
                               "drying/d-1.png",
                               "drying/d-2.png",
                               "drying/d-3.png",
                               "drying/d-4.png",
                               "drying/d-5.png"};

// The ten garments' sounds in their order, and the room at the end of them.
void expectEveryGarmentIronedAndHung(const Played& p)
{
    // Each garment: sent, the iron taken, its first touch; every end but garment 1's rings.
    std::vector<std::string> story;
    for (int k = 1; k <= 10; ++k) {
        story.insert(story.end(), {kSelect, kLetsIron, kIronSound});
        if (k > 1) story.push_back(kHanging);
    }
    EXPECT_TRUE(inOrder(p.effectsInRoom, story)) << "effects:" << joined(p.effectsInRoom);
    EXPECT_EQ(count(p.effectsInRoom, kSelect), 10u);
    EXPECT_EQ(count(p.effectsInRoom, kLetsIron), 10u);
    EXPECT_EQ(count(p.effectsInRoom, kIronSound), 10u) << "once a garment, however long the iron rubs";
    EXPECT_EQ(count(p.effectsInRoom, kHanging), 9u);

    const std::map<std::string, DumpedNode>& d = p.lastDump;
    ASSERT_EQ(d.count(kRoom), 1u) << "the room is dumped at its end";
    // The layer's box gives the design factors, the banner's squeeze included.
    const DumpedNode& layer = d.at(kRoom);
    const double fx = layer.w / 960.0, fy = layer.h / 640.0;
    for (int k = 1; k <= 10; ++k) {
        const std::string name = garment(k);
        const std::string hangerName = "hangers[" + std::to_string(k) + "]";
        ASSERT_EQ(d.count(name), 1u) << name;
        ASSERT_EQ(d.count(hangerName), 1u) << hangerName;
        const DumpedNode& g = d.at(name);
        const DumpedNode& hanger = d.at(hangerName);
        EXPECT_EQ(g.texture, kIroned[k]) << name;
        EXPECT_EQ(g.actions, 0) << name << " has stopped";
        EXPECT_NEAR(g.w, 90 * 0.7 * fx, 0.5) << name << " hangs at design scale 0.7";
        EXPECT_NEAR(g.cx, hanger.cx, 5 * fx) << name << " under its hanger";
        EXPECT_GT(hanger.cy - g.cy, 0) << name;
        EXPECT_LT(hanger.cy - g.cy, 70 * fy) << name;
    }
    // At rest at (638, 132), held a tenth of its width from its left end.
    const DumpedNode& iron = d.at("iron");
    EXPECT_NEAR(iron.x + iron.w * 0.1, layer.x + 638 * fx, 0.5);
    EXPECT_NEAR(iron.cy, layer.y + 132 * fy, 0.5);
}

// Both files in the writable directory: PNG data of the window's size, the room filling it to
// the top edge, the gallery copy the same picture.
void expectThePhotoFiles(const Played& p, const runner::TemporaryDirectory& dir)
{
    EXPECT_EQ(count(p.files, "picture1.png"), 1u) << "files:" << joined(p.files);
    for (const char* file : {"picture1.png", "GalleryImageName.png"}) {
        std::ifstream in(dir.path() + file, std::ios::binary);
        char head[8] = {};
        in.read(head, 8);
        EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
    }
    std::optional<engine::Frame> photo = engine::Image::loadPng(dir.path() + "picture1.png");
    std::optional<engine::Frame> gallery = engine::Image::loadPng(dir.path() + "GalleryImageName.png");
    ASSERT_TRUE(photo && gallery);
    ASSERT_EQ(photo->width(), 960);
    ASSERT_EQ(photo->height(), 640);
    ASSERT_EQ(gallery->width(), 960);
    ASSERT_EQ(gallery->height(), 640);
    int seeThrough = 0, differing = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 960; ++x) {
            const engine::Color4B a = photo->pixel(x, y), b = gallery->pixel(x, y);
            seeThrough += a.a != 255;
            differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2 ||
                         std::abs(a.a - b.a) > 2;
        }
    }
    EXPECT_EQ(seeThrough, 0) << "the room fills the picture";
    EXPECT_EQ(differing, 0);
}

TEST(PressingPlaythrough, IronsAndHangsEveryGarmentThenTakesThePhoto)
{
    runner::TemporaryDirectory dir("pb-pressing-");
    const Played p = play("pressing.txt", dir);
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"MainMenu", "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping",
                                                  "GamePlaySceneMallToHome", "GamePlaySceneDoor", "GamePlaySceneInDoor",
                                                  "GamePlaySceneSelection", "GamePlaySceneHandWash",
                                                  "GamePlaySceneDrying", kRoom, "SavePhotoScene"}));
    expectEveryGarmentIronedAndHung(p);
    expectThePhotoFiles(p, dir);
    EXPECT_EQ(count(p.files, "GalleryImageName.png"), 1u) << "the camera's copy, not saved again";
    EXPECT_EQ(count(p.hostOut, "savePhoto"), 0u);
}

// The whole loop: the room is played through under the banner's squeeze, the photo is taken,
// saved for the gallery, and home leads back to the main menu.
void expectTheWholeLoop(const char* script, const char* wash)
{
    runner::TemporaryDirectory dir("pb-pressing-game-");
    const Played p = play(script, dir, trace_reader::withBanner(trace_reader::kWritable));
    const auto room = std::find(p.scenes.begin(), p.scenes.end(), kRoom);
    ASSERT_NE(room, p.scenes.end());
    ASSERT_GE(room - p.scenes.begin(), 2);
    EXPECT_EQ(std::vector<std::string>(room - 2, p.scenes.end()),
              (std::vector<std::string>{wash, "GamePlaySceneDrying", kRoom, "SavePhotoScene", "MainMenu"}));
    expectEveryGarmentIronedAndHung(p);
    ASSERT_EQ(p.lastDump.count(kRoom), 1u);
    EXPECT_LT(p.lastDump.at(kRoom).h, 640) << "the banner's room squeezes the scene";
    expectThePhotoFiles(p, dir);
    EXPECT_EQ(count(p.files, "GalleryImageName.png"), 2u) << "the camera's copy, then the photo finish's save";
    EXPECT_EQ(count(p.hostOut, "savePhoto"), 1u);
}

TEST(PressingPlaythrough, TheWholeGameByHandIronsTakesAndSavesThePhoto)
{
    expectTheWholeLoop("game-hand.txt", "GamePlaySceneHandWash");
}

TEST(PressingPlaythrough, TheWholeGameByMachineIronsTakesAndSavesThePhoto)
{
    expectTheWholeLoop("game-machine.txt", "GamePlaySceneWashingMachine");
}

} // namespace
