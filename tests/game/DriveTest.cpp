// The two drives, each case run on both: where everything stands at the start, the car that
// only the standing car's tap calls down, the roll that hands over to the road car, the drive
// with its spinning tyres and a road whose strips stay joined while it scrolls, the arrival
// after 10.5 s, and the next button that leaves at once in the middle of the drive.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneHomeToMall.h"
#include "GamePlaySceneMallToHome.h"

#include "director/Director.h"
#include "scene/ImageButton.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kCarTap = "Sounds/select-2.mp3";
constexpr const char* kEngine = "Sounds/mommy-going-for-shopping/car-running.mp3";
// A 1280 x 720 window: design units are 4/3 of a point across and 9/8 up, so a position or a
// scale that skips the design mapping shows.
constexpr float kFx = 1280.f / 960.f;
constexpr float kFy = 720.f / 640.f;

// Each drive written out from what the child sees, independently of the game's tables.
struct Drive {
    const char* scene;
    engine::Scene* (*make)();
    const char* strips[4]; // pictures of road strips 1 to 4
    float stripStart[4];   // design x of each strip's left edge at the start
    float stripEnd[4];     // and after the drive
    engine::Vec2 startCar;
    engine::Vec2 hint;
    float tyreLeftX;
    engine::Vec2 roll; // design offset of the standing car's way down
    engine::Vec2 roadHint;
    float turn;        // tyre degrees every 2 s
    bool mirrored;     // the road car faces left
    bool roadCarUnder; // the road car is made first and draws under the standing car
    const char* reached;
    const char* leadsTo;
};

// clang-format off
const Drive kDrives[] = {
    {"GamePlaySceneHomeToMall", &GamePlaySceneHomeToMall::scene,
     {"HomeToMall/1.png", "HomeToMall/2.png", "HomeToMall/3.png", "HomeToMall/4.png"},
     {0, 960, 1920, 2880}, {-2880, -1920, -960, 0},
     {444, 336}, {444, 440}, 318, {0, -172}, {480, 230}, 360, false, false,
     "Sounds/mommy-going-for-shopping/reached.mp3", "GamePlaySceneBabyShopping"},
    {"GamePlaySceneMallToHome", &GamePlaySceneMallToHome::scene,
     {"HomeToMall/4.png", "HomeToMall/3.png", "HomeToMall/2.png", "HomeToMall/1.png"},
     {0, -960, -1920, -2880}, {2880, 1920, 960, 0},
     {480, 252}, {480, 320}, 316, {-35, -126}, {480, 120}, -360, true, true,
     "Sounds/coming-back-to-home/reached-home.mp3", "GamePlaySceneDoor"},
};
// clang-format on

std::string strip(int k) { return "roadStrips[" + std::to_string(k) + "]"; }

class DriveTest : public ::testing::Test {
protected:
    DriveTest() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    // Opens the drive with its entrance finished and forgets what its arrival played.
    void open(const Drive& d)
    {
        ASSERT_TRUE(game.showScene(d.make()));
        layer = game.nodeAs<RoadTrip>(d.scene);
        ASSERT_NE(layer, nullptr);
        game.audio().clearCalls();
    }

    // Calls the car down and lets it reach the road.
    void callCarDown()
    {
        ASSERT_TRUE(game.tapNode("startCar"));
        game.advance(4.1);
        ASSERT_TRUE(game.state("roadCar").visible);
    }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    engine::Vec2 centre(const std::string& name) const { return game.state(name).box.center(); }

    pbtest::GameHarness game;
    RoadTrip* layer = nullptr;
};

TEST_F(DriveTest, SetUpPlacesEveryPictureAtItsDesignPoint)
{
    struct Element {
        std::string name;
        std::string picture;
        engine::Vec2 at; // design centre
        int z;
        bool visible;
        float scaleX, scaleY;
    };
    const float tyre = kFy; // round: the vertical factor on both axes
    for (const Drive& d : kDrives) {
        open(d);
        const std::vector<Element> elements = {
            {"startCar", "HomeToMall/car-1.png", d.startCar, 2, true, 0.7f, 0.7f},
            {"roadCar", "HomeToMall/car-2.png", {480, 128}, 2, false, kFx, kFy},
            {"hintHand", "hand.png", d.hint, 2, true, kFx, kFy},
            {"tyreLeft", "HomeToMall/tire.png", {d.tyreLeftX, 48}, 2, false, tyre, tyre},
            {"MainMenu/sky.png", "MainMenu/sky.png", {480, 409}, -1, true, kFx, kFy},
            {"sunRays", "MainMenu/ray.png", {480, 409}, -1, true, kFx, kFy},
            {"tyreRight", "HomeToMall/tire.png", {640, 48}, 2, false, tyre, tyre},
        };
        for (const Element& e : elements) {
            const engine::NodeState s = game.state(e.name);
            ASSERT_EQ(s.name, e.name) << d.scene;
            EXPECT_EQ(s.texturePath, e.picture) << d.scene << " " << e.name;
            EXPECT_NEAR(s.box.midX(), e.at.x * kFx, 0.01f) << d.scene << " " << e.name;
            EXPECT_NEAR(s.box.midY(), e.at.y * kFy, 0.01f) << d.scene << " " << e.name;
            EXPECT_EQ(s.zOrder, e.z) << d.scene << " " << e.name;
            EXPECT_EQ(s.visible, e.visible) << d.scene << " " << e.name;
            EXPECT_FLOAT_EQ(s.scaleX, e.scaleX) << d.scene << " " << e.name;
            EXPECT_FLOAT_EQ(s.scaleY, e.scaleY) << d.scene << " " << e.name;
        }
        for (int k = 1; k <= 4; ++k) {
            const engine::NodeState s = game.state(strip(k));
            EXPECT_EQ(s.texturePath, d.strips[k - 1]) << d.scene << " " << k;
            EXPECT_NEAR(s.box.minX(), d.stripStart[k - 1] * kFx, 0.01f) << d.scene << " " << k;
            EXPECT_NEAR(s.box.minY(), 0.f, 0.01f) << d.scene << " " << k;
            EXPECT_NEAR(s.box.size.width, 960 * kFx, 0.01f) << d.scene << " " << k;
            EXPECT_EQ(s.zOrder, 0);
        }
        EXPECT_EQ(layer->roadCar->flipX(), d.mirrored) << d.scene;
        EXPECT_FALSE(layer->startCar->flipX()) << d.scene;

        // Of the two cars at the same z, the later one draws over the other.
        const std::vector<engine::Node*>& children = layer->children();
        const auto index = [&](const engine::Node* n) {
            return std::find(children.begin(), children.end(), n) - children.begin();
        };
        EXPECT_EQ(index(layer->roadCar) < index(layer->startCar), d.roadCarUnder) << d.scene;
        EXPECT_FALSE(layer->carBusy);
        EXPECT_FALSE(layer->carCalled);
    }
}

TEST_F(DriveTest, RoadCarDoesNothingBeforeTheStandingCarIsTapped)
{
    for (const Drive& d : kDrives) {
        open(d);
        // The road car's box is there while it is hidden; it is the flags that keep it still.
        ASSERT_TRUE(game.tapNode("roadCar"));
        game.advance(1);
        EXPECT_TRUE(game.audio().calls().empty()) << d.scene;
        EXPECT_FALSE(layer->carCalled) << d.scene;
        EXPECT_FALSE(layer->carBusy) << d.scene;
        EXPECT_TRUE(game.state("hintHand").visible) << d.scene;
        for (const char* name : {"startCar", "roadCar", "tyreLeft", "tyreRight", "roadStrips[1]"}) {
            EXPECT_EQ(game.state(name).runningActions, 0u) << d.scene << " " << name;
        }
        EXPECT_EQ(layer->numberOfRunningActions(), 0u) << d.scene;
    }
}

TEST_F(DriveTest, StandingCarRollsDownForFourSecondsAndHandsOverToTheRoadCar)
{
    for (const Drive& d : kDrives) {
        open(d);
        const engine::Vec2 from = centre("startCar");
        ASSERT_TRUE(game.tapNode("startCar"));
        EXPECT_EQ(played(kCarTap), 1u) << d.scene;
        EXPECT_TRUE(layer->carCalled);
        EXPECT_TRUE(layer->carBusy);
        EXPECT_FALSE(game.state("hintHand").visible);

        // While it rolls, neither car answers.
        game.advance(2);
        ASSERT_TRUE(game.tapNode("roadCar"));
        ASSERT_TRUE(game.tapNode("startCar"));
        EXPECT_EQ(played(kCarTap), 1u) << d.scene;
        EXPECT_TRUE(game.sounds(RecordingAudioEngine::kLoop).empty()) << d.scene;
        EXPECT_FALSE(game.state("roadCar").visible) << d.scene;

        game.advance(2.1);
        const engine::NodeState car = game.state("startCar");
        EXPECT_FALSE(car.visible) << d.scene;
        EXPECT_NEAR(car.box.midX() - from.x, d.roll.x * kFx, 0.05f) << d.scene;
        EXPECT_NEAR(car.box.midY() - from.y, d.roll.y * kFy, 0.05f) << d.scene;
        // It grew by the window's factor on the way.
        EXPECT_NEAR(car.scaleX, 0.7f * kFx, 1e-4f) << d.scene;
        EXPECT_NEAR(car.scaleY, 0.7f * kFy, 1e-4f) << d.scene;
        for (const char* name : {"roadCar", "tyreLeft", "tyreRight"}) {
            EXPECT_TRUE(game.state(name).visible) << d.scene << " " << name;
        }
        const engine::NodeState hint = game.state("hintHand");
        EXPECT_TRUE(hint.visible) << d.scene;
        EXPECT_NEAR(hint.box.midX(), d.roadHint.x * kFx, 0.01f) << d.scene;
        EXPECT_NEAR(hint.box.midY(), d.roadHint.y * kFy, 0.01f) << d.scene;
        EXPECT_FALSE(layer->carBusy) << d.scene;
        EXPECT_TRUE(layer->carCalled) << d.scene;
    }
}

TEST_F(DriveTest, DriveScrollsTheJoinedRoadAndArrivesAfterTenAndAHalfSeconds)
{
    for (const Drive& d : kDrives) {
        open(d);
        callCarDown();
        game.audio().clearCalls();
        ASSERT_TRUE(game.tapNode("roadCar"));
        EXPECT_EQ(game.sounds(RecordingAudioEngine::kEffect), std::vector<std::string>{kCarTap}) << d.scene;
        EXPECT_EQ(game.sounds(RecordingAudioEngine::kLoop), std::vector<std::string>{kEngine}) << d.scene;
        EXPECT_FALSE(game.state("hintHand").visible) << d.scene;
        EXPECT_TRUE(layer->carBusy);

        // The road waits half a second.
        game.advance(0.4);
        EXPECT_NEAR(game.state(strip(1)).box.minX(), d.stripStart[0] * kFx, 0.01f) << d.scene;

        // Every frame of the drive: the strips stay edge to edge, in their order.
        const float step = d.stripEnd[0] > d.stripStart[0] ? -1.f : 1.f; // where strip k + 1 lies
        float lastRotation = 0.f;
        float widestGap = 0.f;
        int frames = 0;
        while (played(d.reached) == 0 && frames < 12 * 60) {
            game.runFrames(1);
            ++frames;
            for (int k = 1; k < 4; ++k) {
                const engine::Rect a = game.state(strip(k)).box, b = game.state(strip(k + 1)).box;
                const float gap = step < 0 ? a.minX() - b.maxX() : b.minX() - a.maxX();
                widestGap = std::max(widestGap, std::abs(gap));
            }
            if (frames == 36) lastRotation = game.state("tyreRight").rotation; // 1 s into the turning
        }
        EXPECT_LT(widestGap, 0.05f) << d.scene << ": the strips part while the road scrolls";
        EXPECT_NEAR(lastRotation, d.turn / 2.f, 10.f) << d.scene << ": the tyres turn their way";
        // 10.5 s from the tap: its two frames, the 0.4 s and the frames counted here.
        EXPECT_NEAR((2 + 24 + frames) / 60.0, 10.5, 2.0 / 60) << d.scene;

        // Arrived: the engine stops before the arrival is said, and only the next button moves.
        const std::vector<std::string> ops = game.audio().ops();
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops[ops.size() - 2], RecordingAudioEngine::kStopEffects) << d.scene;
        EXPECT_TRUE(game.audio().loopingEffects().empty()) << d.scene;
        for (int k = 1; k <= 4; ++k) {
            const engine::NodeState s = game.state(strip(k));
            EXPECT_NEAR(s.box.minX(), d.stripEnd[k - 1] * kFx, 0.05f) << d.scene << " " << k;
            EXPECT_EQ(s.runningActions, 0u) << d.scene << " " << k;
        }
        const float rotation = game.state("tyreLeft").rotation;
        game.advance(1);
        EXPECT_EQ(game.state("tyreLeft").rotation, rotation) << d.scene << ": the tyres stand still";
        for (const char* name : {"tyreLeft", "tyreRight", "roadCar", "startCar", "hintHand"}) {
            EXPECT_EQ(game.state(name).runningActions, 0u) << d.scene << " " << name;
        }
        EXPECT_EQ(game.state("nextButton").runningActions, 1u) << d.scene;
        EXPECT_GT(game.state("nextButton").scaleX, kFx * 1.01f) << d.scene << ": the next button pulses";
        EXPECT_EQ(game.state(strip(4)).texturePath, d.strips[3]);
        EXPECT_NEAR(game.state(strip(4)).box.minX(), 0.f, 0.05f) << d.scene;

        // The car does not drive again.
        game.audio().clearCalls();
        ASSERT_TRUE(game.tapNode("roadCar"));
        EXPECT_TRUE(game.audio().calls().empty()) << d.scene;
    }
}

TEST_F(DriveTest, NextButtonInTheMiddleOfTheDriveLeavesAndSilencesTheEngine)
{
    for (const Drive& d : kDrives) {
        open(d);
        callCarDown();
        ASSERT_TRUE(game.tapNode("roadCar"));
        game.advance(3);
        ASSERT_FALSE(game.audio().loopingEffects().empty());
        ASSERT_TRUE(game.tapNode("nextButton"));
        EXPECT_TRUE(game.audio().loopingEffects().empty()) << d.scene;
        ASSERT_TRUE(game.finishEntrance());
        EXPECT_EQ(game.runningSceneName(), d.leadsTo) << d.scene;
        EXPECT_EQ(played(d.reached), 0u) << d.scene;
    }
}

} // namespace
