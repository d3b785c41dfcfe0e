// The wash selection and the photo finish played by the real runner on their scripts: the
// scenes they pass, the prompts of the choices, and for the photo the two saves with what
// they wrote, sent and said, the saved picture holding the photo alone.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include "render/Image.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using runner_process::str;
using trace_reader::count;

struct TraceEvent {
    std::string ev;
    std::string a; // scene name, "op path" of a sound, message name, file path, box text, log text
};

std::vector<TraceEvent> readTrace(const std::string& path)
{
    std::vector<TraceEvent> events;
    trace_reader::forEachEvent(path, [&](const json_t* o, const std::string& ev) {
        std::string a;
        if (ev == "scene") a = str(o, "name");
        if (ev == "sound") a = str(o, "op") + " " + str(o, "path");
        if (ev == "host-out") a = runner_process::messageName(str(o, "text"));
        if (ev == "file" || ev == "messagebox" || ev == "log") a = str(o, ev == "file" ? "path" : "text");
        events.push_back({ev, a});
    });
    return events;
}

std::vector<std::string> all(const std::vector<TraceEvent>& events, const std::string& ev)
{
    std::vector<std::string> out;
    for (const TraceEvent& e : events) {
        if (e.ev == ev) out.push_back(e.a);
    }
    return out;
}

// Plays a script of scripts/play/ with dir as the writable directory; the trace is returned.
std::vector<TraceEvent> play(const char* script, const runner::TemporaryDirectory& dir)
{
    const trace_reader::ScriptRun run = trace_reader::playScript(script, dir.path(), trace_reader::kWritable);
    EXPECT_EQ(run.status, 0) << runner_process::tail(run.errors);
    return readTrace(run.trace);
}

const std::vector<std::string> kToSelection = {
    "MainMenu",          "GamePlaySceneHomeToMall", "GamePlaySceneBabyShopping", "GamePlaySceneMallToHome",
    "GamePlaySceneDoor", "GamePlaySceneInDoor",     "GamePlaySceneSelection",
};

TEST(SelectionPlaythrough, EachChoiceSaysItselfAndLeadsToItsWash)
{
    runner::TemporaryDirectory dir("pb-selection-");
    const std::vector<TraceEvent> events = play("selection.txt", dir);

    std::vector<std::string> scenes = kToSelection;
    scenes.push_back("GamePlaySceneWashingMachine");
    scenes.insert(scenes.end(), kToSelection.begin(), kToSelection.end());
    scenes.push_back("GamePlaySceneHandWash");
    EXPECT_EQ(all(events, "scene"), scenes);

    // Each prompt once, each right before its own scene; the tap between said nothing.
    const std::string machine = "effect Sounds/selection-scene/machine-wash.mp3";
    const std::string hand = "effect Sounds/selection-scene/hand-wash.mp3";
    std::vector<std::string> order;
    for (const TraceEvent& e : events) {
        if (e.ev == "scene" || (e.ev == "sound" && (e.a == machine || e.a == hand))) order.push_back(e.a);
    }
    const auto machineAt = std::find(order.begin(), order.end(), machine);
    const auto handAt = std::find(order.begin(), order.end(), hand);
    ASSERT_NE(machineAt, order.end());
    ASSERT_NE(handAt, order.end());
    EXPECT_EQ(*(machineAt - 1), "GamePlaySceneSelection");
    EXPECT_EQ(*(machineAt + 1), "GamePlaySceneWashingMachine");
    EXPECT_EQ(*(handAt - 1), "GamePlaySceneSelection");
    EXPECT_EQ(*(handAt + 1), "GamePlaySceneHandWash");
    EXPECT_EQ(count(order, machine), 1u);
    EXPECT_EQ(count(order, hand), 1u);
}

// With a known photo in the writable directory at the start; the ironing room's camera
// replaces it with its own on the way.
TEST(PhotoPlaythrough, SavesThePhotoTwiceAndGoesHome)
{
    runner::TemporaryDirectory dir("pb-photo-");
    std::filesystem::copy_file(std::string(PB_SOURCE_DIR) + "/scripts/play/fixtures/picture1.png",
                               dir.path() + "picture1.png");
    const std::vector<TraceEvent> events = play("photo.txt", dir);

    const std::vector<std::string> scenes = all(events, "scene");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
              (std::vector<std::string>{"GamePlayScenePressing", "SavePhotoScene", "MainMenu"}));

    EXPECT_EQ(count(all(events, "host-out"), "savePhoto"), 2u);
    EXPECT_EQ(count(all(events, "messagebox"), "Photo saved to Gallery!"), 2u);
    // The ironing room's camera writes the gallery file once; the photo finish's two saves follow.
    std::vector<std::string> filesInFinish;
    bool inFinish = false;
    for (const TraceEvent& e : events) {
        if (e.ev == "scene") inFinish = e.a == "SavePhotoScene";
        if (inFinish && e.ev == "file") filesInFinish.push_back(e.a);
    }
    EXPECT_EQ(count(all(events, "file"), "GalleryImageName.png"), 3u);
    EXPECT_EQ(count(filesInFinish, "GalleryImageName.png"), 2u);
    EXPECT_EQ(count(all(events, "log"), "PAth = " + dir.path() + "picture1.png"), 1u);

    // The saved picture is the photo as shown, without the frame or the buttons on it.
    std::optional<engine::Frame> photo = engine::Image::loadPng(dir.path() + "picture1.png");
    std::optional<engine::Frame> saved = engine::Image::loadPng(dir.path() + "GalleryImageName.png");
    ASSERT_TRUE(photo && saved);
    ASSERT_EQ(saved->width(), photo->width());
    ASSERT_EQ(saved->height(), photo->height());
    int differing = 0;
    for (int y = 0; y < photo->height(); ++y) {
        for (int x = 0; x < photo->width(); ++x) {
            const engine::Color4B p = photo->pixel(x, y), s = saved->pixel(x, y);
            differing += std::abs(p.r - s.r) > 2 || std::abs(p.g - s.g) > 2 || std::abs(p.b - s.b) > 2 ||
                         std::abs(p.a - s.a) > 2;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
