// The front door: where everything stands, the mother who waits for the door, the lock and
// the leaves that open once, and the walk in while the leaves still slide, frame by frame, to
// the mother standing inside with the next button pulsing and the steps fallen silent.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneDoor.h"

#include "scene/ImageButton.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kLock = "Sounds/mommy-in-front-of-home/door-lock.mp3";
constexpr const char* kFirstStep = "Sounds/mommy-in-front-of-home/taking-step.mp3";
constexpr const char* kStep = "Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3";
// A 1280 x 720 window, so that anything that skips the design mapping shows.
constexpr float kFx = 1280.f / 960.f;
constexpr float kFy = 720.f / 640.f;

class DoorTest : public ::testing::Test {
protected:
    DoorTest() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void SetUp() override { pbtest::showLayer(game, GamePlaySceneDoor::scene(), "GamePlaySceneDoor", layer); }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    engine::Vec2 centre(const std::string& name) const { return game.state(name).box.center(); }

    pbtest::GameHarness game;
    GamePlaySceneDoor* layer = nullptr;
};

TEST_F(DoorTest, SetUpPlacesEveryPictureAtItsDesignPoint)
{
    struct Element {
        const char* name;
        const char* picture;
        engine::Vec2 at; // design centre
        int z;
        bool visible;
        float scaleX, scaleY;
    };
    const Element elements[] = {
        {"MainMenu/sky.png", "MainMenu/sky.png", {480, 409}, -1, true, kFx, kFy},
        {"background", "Door/bg.png", {480, 320}, 0, true, kFx, kFy},
        {"doorHintHand", "hand.png", {314, 240}, 2, true, kFx, kFy},
        {"doorRight", "Door/door-1.png", {314, 179}, 1, true, kFx, kFy},
        {"motherHintHand", "hand.png", {160, 360}, 2, false, kFx, kFy},
        {"doorLeft", "Door/door-2.png", {124, 179}, 1, true, kFx, kFy},
        {"walkingMother", "Door/1.png", {160, 172}, 1, true, kFx, kFy},
        {"motherInside", "Door/1.png", {230, 271}, 1, false, 0.5f, 0.5f},
        {"parkedCar", "HomeToMall/car-2.png", {700, 128}, 2, true, kFx, kFy},
        {"tyreRight", "HomeToMall/tire.png", {860, 48}, 2, true, kFy, kFy},
        {"tyreLeft", "HomeToMall/tire.png", {536, 48}, 2, true, kFy, kFy},
    };
    for (const Element& e : elements) {
        const engine::NodeState s = game.state(e.name);
        ASSERT_EQ(s.name, e.name);
        EXPECT_EQ(s.texturePath, e.picture) << e.name;
        EXPECT_NEAR(s.box.midX(), e.at.x * kFx, 0.01f) << e.name;
        EXPECT_NEAR(s.box.midY(), e.at.y * kFy, 0.01f) << e.name;
        EXPECT_EQ(s.zOrder, e.z) << e.name;
        EXPECT_EQ(s.visible, e.visible) << e.name;
        EXPECT_FLOAT_EQ(s.scaleX, e.scaleX) << e.name;
        EXPECT_FLOAT_EQ(s.scaleY, e.scaleY) << e.name;
    }
    EXPECT_TRUE(layer->parkedCar->flipX());

    // The lock sits on the right leaf in the leaf's own points, by its bottom right corner.
    ASSERT_EQ(layer->doorLock->parent(), layer->doorRight);
    EXPECT_EQ(layer->doorLock->position(), engine::Vec2(10.f, 56.f));
    EXPECT_EQ(layer->doorLock->anchorPoint(), engine::Vec2(1.f, 0.f));
    EXPECT_EQ(layer->doorLock->zOrder(), 1);
    EXPECT_EQ(layer->doorLock->scaleX(), 1.f);
    EXPECT_EQ(layer->doorLock->rotation(), 0.f);

    EXPECT_FALSE(layer->doorOpened);
    EXPECT_FALSE(layer->motherWalking);
    EXPECT_EQ(layer->walkFrame, 0);
    EXPECT_EQ(layer->walkEnded, 0);
}

TEST_F(DoorTest, MotherWaitsForTheDoor)
{
    ASSERT_TRUE(game.tapNode("walkingMother"));
    game.advance(1);
    EXPECT_TRUE(game.audio().calls().empty());
    EXPECT_FALSE(layer->motherWalking);
    EXPECT_EQ(game.state("walkingMother").runningActions, 0u);
    EXPECT_EQ(game.state("walkingMother").texturePath, "Door/1.png");
    EXPECT_FALSE(game.state("motherHintHand").visible);
}

TEST_F(DoorTest, DoorUnlocksAndOpensOnce)
{
    const engine::Vec2 right = centre("doorRight"), left = centre("doorLeft");
    ASSERT_TRUE(game.tapNode("doorRight"));
    EXPECT_EQ(played(kLock), 1u);
    EXPECT_EQ(layer->doorLock->rotation(), 60.f) << "the lock turns at once";
    EXPECT_TRUE(layer->doorOpened);
    EXPECT_FALSE(game.state("doorHintHand").visible);
    EXPECT_TRUE(game.state("motherHintHand").visible);

    // Half a second still, then 4 s of sliding apart.
    game.advance(0.4);
    EXPECT_EQ(centre("doorRight"), right);
    game.advance(4.2);
    EXPECT_NEAR(centre("doorRight").x - right.x, 232 * kFx, 0.05f);
    EXPECT_NEAR(centre("doorLeft").x - left.x, -200 * kFx, 0.05f);
    EXPECT_EQ(centre("doorRight").y, right.y);

    // Tapped again where it now stands, and where it stood: nothing.
    ASSERT_TRUE(game.tapNode("doorRight"));
    game.tapWindow(right);
    EXPECT_EQ(played(kLock), 1u);
    EXPECT_EQ(game.state("doorRight").runningActions, 0u);
    EXPECT_EQ(layer->doorLock->rotation(), 60.f);
}

TEST_F(DoorTest, MotherWalksInWhileTheLeavesSlideAndStandsInside)
{
    ASSERT_TRUE(game.tapNode("doorRight"));
    game.advance(1);
    ASSERT_GT(game.state("doorRight").runningActions, 0u) << "the leaves are still sliding";
    game.audio().clearCalls();
    const engine::Vec2 from = centre("walkingMother");

    ASSERT_TRUE(game.tapNode("walkingMother"));
    EXPECT_EQ(played(kFirstStep), 1u) << "the walk starts at once";
    EXPECT_TRUE(layer->motherWalking);
    EXPECT_FALSE(game.state("motherHintHand").visible);

    // Every frame until she is inside: the pictures she shows, and how big and where she is.
    std::vector<std::string> shown{game.state("walkingMother").texturePath};
    int frames = 2; // the tap's own
    engine::Vec2 scaleAt3s, at5s;
    while (!game.state("motherInside").visible && frames < 8 * 60) {
        game.runFrames(1);
        ++frames;
        const engine::NodeState s = game.state("walkingMother");
        if (s.texturePath != shown.back()) shown.push_back(s.texturePath);
        if (frames == 3 * 60 + 2) scaleAt3s = {s.scaleX, s.scaleY};
        if (frames == 5 * 60) at5s = s.box.center();
        if (frames == 2 * 60) {
            // A tap on her during the walk does nothing (no second first step, below).
            ASSERT_TRUE(game.tapNode("walkingMother"));
            frames += 2;
        }
    }
    // 1 to 6, then 2 to 6 over and over, one step each 0.3 s with its sound.
    std::vector<std::string> expected;
    for (std::size_t i = 0; expected.size() < shown.size(); ++i) {
        const int frame = i < 6 ? static_cast<int>(i) + 1 : 2 + static_cast<int>((i - 6) % 5);
        expected.push_back("Door/" + std::to_string(frame) + ".png");
    }
    EXPECT_EQ(shown, expected);
    EXPECT_GE(shown.size(), 18u);
    EXPECT_EQ(played(kStep), shown.size()) << "the first step shows frame 1 again, with its sound";

    // Design scale 0.5 at 3 s; still moving after that, until 5.5 s.
    EXPECT_NEAR(scaleAt3s.x, 0.5f * kFx, 1e-4f);
    EXPECT_NEAR(scaleAt3s.y, 0.5f * kFy, 1e-4f);
    const engine::Vec2 end = centre("walkingMother");
    EXPECT_GT(end.x, at5s.x);
    EXPECT_NEAR(end.x - from.x, 70 * kFx, 0.05f);
    EXPECT_NEAR(end.y - from.y, 80 * kFy, 0.05f);
    // Inside 0.3 to 0.6 s after the walk ended.
    EXPECT_GE(frames, static_cast<int>((5.5 + 0.3) * 60));
    EXPECT_LE(frames, static_cast<int>((5.5 + 0.6) * 60) + 3);
    EXPECT_EQ(layer->walkEnded, 1);

    EXPECT_FALSE(game.state("walkingMother").visible);
    EXPECT_TRUE(game.state("motherInside").visible);
    EXPECT_EQ(game.state("nextButton").runningActions, 1u);

    // The steps are over; the next button keeps pulsing.
    const std::size_t steps = played(kStep);
    const std::string last = game.state("walkingMother").texturePath;
    game.advance(3);
    EXPECT_EQ(played(kStep), steps);
    EXPECT_EQ(game.state("walkingMother").texturePath, last);
    EXPECT_EQ(game.state("walkingMother").runningActions, 0u);
    EXPECT_EQ(game.state("nextButton").runningActions, 1u);
    EXPECT_EQ(played(kFirstStep), 1u);
}

} // namespace
