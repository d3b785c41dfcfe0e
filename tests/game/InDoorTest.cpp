// Unpacking indoors: the mother walks once, in frames 2 to 6 one step every 0.4 s, each with
// its sound, growing smaller; the first step after the walk drops the bag in frame 7; the next
// button pulses about 3 s before the bag opens on the garments; the decorations keep blinking.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneInDoor.h"
#include "Utils.h"

#include "scene/ImageButton.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kFirstStep = "Sounds/mommy-in-front-of-home/taking-step.mp3";
constexpr const char* kStep = "Sounds/tinytots-playpen/tinytots-playpen/baby-eating/milk-drink.mp3";
constexpr const char* kDrop = "Sounds/drop-clothes/drop-bags.mp3";
constexpr const char* kOpened = "Sounds/drop-clothes/shopping-bags-dropped.mp3";
constexpr double kFrame = 1.0 / 60.0;

const char* const kGarments[] = {"redGarment", "blueGarment", "whiteGarment", "speechBubble"};

// A change seen while running frame by frame, at its time in seconds from the start of the run.
struct Change {
    double at;
    std::string what;
};

class InDoor : public ::testing::Test {
protected:
    InDoor() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void SetUp() override { pbtest::showLayer(game, GamePlaySceneInDoor::scene(), "GamePlaySceneInDoor", room); }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    // Runs frame by frame, noting each new picture of the walking mother, each step sound, and
    // the first frames of the next button's pulse and of the garments.
    std::vector<Change> watch(double seconds)
    {
        std::vector<Change> seen;
        std::string picture = game.state("walkingMother").texturePath;
        std::size_t steps = played(kStep);
        bool pulse = false, garments = false;
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 1; i <= frames; ++i) {
            game.runFrames(1);
            const double at = i * kFrame;
            const std::string now = game.state("walkingMother").texturePath;
            if (now != picture) seen.push_back({at, picture = now});
            for (; steps < played(kStep); ++steps) seen.push_back({at, "step"});
            if (!pulse && game.state("nextButton").runningActions > 0) seen.push_back({at, "pulse"}), pulse = true;
            if (!garments && room->redGarment->isVisible()) seen.push_back({at, "garments"}), garments = true;
        }
        return seen;
    }

    static double timeOf(const std::vector<Change>& seen, const std::string& what)
    {
        for (const Change& c : seen) {
            if (c.what == what) return c.at;
        }
        return -1;
    }

    pbtest::GameHarness game;
    GamePlaySceneInDoor* room = nullptr;
};

TEST_F(InDoor, TheWalkStepsThroughFramesTwoToSixThenDropsInFrameSeven)
{
    const engine::Vec2 start = room->walkingMother->position();
    ASSERT_TRUE(game.tapNode("walkingMother"));
    EXPECT_EQ(played(kFirstStep), 1u);
    EXPECT_FALSE(room->hintHand->isVisible());
    EXPECT_TRUE(room->motherWalking);
    // The first step runs with the tap: frame 2 with its sound.
    std::vector<std::string> frames{game.state("walkingMother").texturePath};
    EXPECT_EQ(played(kStep), 1u);
    const std::vector<Change> seen = watch(10);

    std::vector<double> frameTimes;
    for (const Change& c : seen) {
        if (c.what.rfind("InDoor/", 0) == 0) {
            frames.push_back(c.what);
            frameTimes.push_back(c.at);
        }
    }
    // Frames 2, 3, 4, 5, 6 round and round for the 8 s of the walk, then the drop.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.back(), "InDoor/7.png");
    const std::vector<std::string> walk(frames.begin(), frames.end() - 1);
    EXPECT_EQ(walk.size(), 20u) << "one frame each 0.4 s of the 8 s walk";
    for (std::size_t i = 0; i < walk.size(); ++i) {
        EXPECT_EQ(walk[i], "InDoor/" + std::to_string(2 + i % 5) + ".png") << i;
    }
    EXPECT_EQ(played(kStep), walk.size()) << "every frame with its step";
    for (std::size_t i = 1; i + 1 < frameTimes.size(); ++i) {
        EXPECT_NEAR(frameTimes[i] - frameTimes[i - 1], 0.4, kFrame + 1e-6) << i;
    }
    // The drop comes 0.3 to 0.7 s after the 8 s walk, with its sound.
    const double drop = frameTimes.back();
    EXPECT_GE(drop, 8.3 - kFrame);
    EXPECT_LE(drop, 8.7 + kFrame);
    EXPECT_EQ(played(kDrop), 1u);

    // She went 20 up and 25 across in design units, to half her design size.
    const engine::Vec2 end = room->walkingMother->position();
    EXPECT_NEAR(end.x - start.x, Utils::getWidth(20), 0.05f);
    EXPECT_NEAR(end.y - start.y, Utils::getHeight(25), 0.05f);
    EXPECT_NEAR(room->walkingMother->scaleX(), Utils::getWidth(0.5f), 1e-4f);
    EXPECT_NEAR(room->walkingMother->scaleY(), Utils::getHeight(0.5f), 1e-4f);
    EXPECT_EQ(room->walkEnded, 1);
}

TEST_F(InDoor, TheMotherWalksOnlyOnce)
{
    // Before her, a tap elsewhere does nothing.
    game.tap(800, 100);
    EXPECT_FALSE(room->motherWalking);
    EXPECT_TRUE(game.audio().calls().empty());

    ASSERT_TRUE(game.tapNode("walkingMother"));
    game.advance(2);
    const std::size_t steps = played(kStep);
    ASSERT_TRUE(game.tapNode("walkingMother"));
    game.advance(2);
    EXPECT_EQ(played(kFirstStep), 1u);
    // Still one chain of steps: five more in the 2 s, not ten.
    EXPECT_LE(played(kStep) - steps, 6u);
    EXPECT_EQ(room->walkingMother->numberOfRunningActions(), 2u) << "the walk and one step chain";

    // Replaced by her talking pose, her old place does nothing either.
    game.advance(9);
    ASSERT_TRUE(room->talkingMother->isVisible());
    ASSERT_FALSE(room->walkingMother->isVisible());
    game.audio().clearCalls();
    ASSERT_TRUE(game.tapNode("walkingMother"));
    ASSERT_TRUE(game.tapNode("talkingMother"));
    EXPECT_TRUE(game.audio().calls().empty());
}

// The next button pulses 0.5 s into the drop, the bag opens 3.5 s into it.
TEST_F(InDoor, TheNextButtonPulsesAboutThreeSecondsBeforeTheGarmentsShow)
{
    ASSERT_TRUE(game.tapNode("walkingMother"));
    const std::vector<Change> seen = watch(13);
    const double drop = timeOf(seen, "InDoor/7.png");
    const double pulse = timeOf(seen, "pulse");
    const double garments = timeOf(seen, "garments");
    ASSERT_GT(drop, 0);
    ASSERT_GT(pulse, 0);
    ASSERT_GT(garments, 0);
    EXPECT_NEAR(pulse - drop, 0.5, kFrame + 1e-6);
    EXPECT_NEAR(garments - pulse, 3.0, kFrame + 1e-6);
    EXPECT_EQ(played(kOpened), 1u);

    // The room at its end: the talking mother, the open bag at half size, what came out of it.
    EXPECT_FALSE(room->walkingMother->isVisible());
    EXPECT_TRUE(room->talkingMother->isVisible());
    EXPECT_EQ(game.state("shoppingBag").texturePath, "InDoor/bag1.png");
    EXPECT_NEAR(room->shoppingBag->scaleX(), Utils::getWidth(0.5f), 1e-4f);
    const engine::Vec2 bag = room->shoppingBag->position();
    EXPECT_NEAR(bag.x, Utils::getWidth(525 + 28.5f), 0.05f);
    EXPECT_NEAR(bag.y, Utils::getHeight(271 - 22.5f), 0.05f);
    for (const char* name : kGarments) EXPECT_TRUE(game.state(name).visible) << name;
}

TEST_F(InDoor, LeavingWhileTheButtonPulsesLeavesTheBagClosed)
{
    ASSERT_TRUE(game.tapNode("walkingMother"));
    const std::vector<Change> seen = watch(9.3);
    ASSERT_GT(timeOf(seen, "pulse"), 0);
    ASSERT_TRUE(game.tapNode("nextButton"));
    for (const char* name : kGarments) EXPECT_FALSE(game.state(name).visible) << name;
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSelection");
    game.advance(4);
    EXPECT_EQ(played(kOpened), 0u);
}

// Each decoration hides once every 3 s (a 2 s wait and a 1 s blink), walk or no walk.
TEST_F(InDoor, TheDecorationsKeepBlinkingEveryThreeSeconds)
{
    ASSERT_TRUE(game.tapNode("walkingMother"));
    for (int k = 1; k <= GamePlaySceneInDoor::kDecorations; ++k) {
        ASSERT_EQ(game.state("blinkingDecor[" + std::to_string(k) + "]").runningActions, 1u) << k;
    }
    std::vector<std::vector<double>> hides(GamePlaySceneInDoor::kDecorations + 1);
    std::vector<bool> was(GamePlaySceneInDoor::kDecorations + 1, true);
    const int frames = static_cast<int>(20 / kFrame);
    for (int i = 1; i <= frames; ++i) {
        game.runFrames(1);
        for (int k = 1; k <= GamePlaySceneInDoor::kDecorations; ++k) {
            const bool visible = room->blinkingDecor[k]->isVisible();
            if (was[k] && !visible) hides[k].push_back(i * kFrame);
            was[k] = visible;
        }
    }
    for (int k = 1; k <= GamePlaySceneInDoor::kDecorations; ++k) {
        ASSERT_GE(hides[k].size(), 6u) << k;
        for (std::size_t i = 1; i < hides[k].size(); ++i) {
            EXPECT_NEAR(hides[k][i] - hides[k][i - 1], 3.0, kFrame + 1e-6) << k << " " << i;
        }
    }
}

} // namespace
