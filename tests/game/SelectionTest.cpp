// The wash selection: each picture says its choice and leads to its way of washing; a tap
// elsewhere only writes the location; a choice is made once; the home button still works.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "GamePlaySceneSelection.h"

#include "director/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kMachinePrompt = "Sounds/selection-scene/machine-wash.mp3";
constexpr const char* kHandPrompt = "Sounds/selection-scene/hand-wash.mp3";

class Selection : public ::testing::Test {
protected:
    Selection() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void SetUp() override { pbtest::showLayer(game, GamePlaySceneSelection::scene(), "GamePlaySceneSelection", layer); }

    std::size_t played(const char* path) const { return pbtest::effectCount(game, path); }

    pbtest::GameHarness game;
    GamePlaySceneSelection* layer = nullptr;
};

struct ChoiceCase {
    const char* picture;
    const char* prompt;
    const char* otherPrompt;
    const char* leadsTo;
};

const ChoiceCase kChoices[] = {
    {"machineChoice", kMachinePrompt, kHandPrompt, "GamePlaySceneWashingMachine"},
    {"handChoice", kHandPrompt, kMachinePrompt, "GamePlaySceneHandWash"},
};

TEST_F(Selection, EachChoiceSaysItselfOnceAndLeadsToItsWash)
{
    for (const ChoiceCase& c : kChoices) {
        SetUp();
        ASSERT_TRUE(game.tapNode(c.picture)) << c.picture;
        EXPECT_EQ(played(c.prompt), 1u) << c.picture;
        EXPECT_EQ(played(c.otherPrompt), 0u) << c.picture;
        ASSERT_TRUE(game.finishEntrance());
        EXPECT_EQ(game.runningSceneName(), c.leadsTo);
    }
}

// The hit areas are the pictures' boxes of the moment: they grow with the pulse.
TEST_F(Selection, PulsingChoicesAreHitOnTheirGrownBoxes)
{
    engine::Node* machine = game.node("machineChoice");
    const engine::Rect resting = machine->boundingBox();
    game.advance(0.6); // wait 0.3 s, grow for 0.3 s
    const engine::Rect grown = machine->boundingBox();
    ASSERT_GT(grown.size.width, resting.size.width * 1.03f);

    // Just inside the grown right edge, outside the resting one.
    const engine::Vec2 edge((resting.maxX() + grown.maxX()) / 2.f, grown.midY());
    game.tapWindow(edge);
    EXPECT_EQ(played(kMachinePrompt), 1u);
}

TEST_F(Selection, TapBetweenTheChoicesOnlyWritesTheLocation)
{
    const std::size_t before = game.logLines().size();
    // Right of the hand wash picture, left of the machine, below the window.
    game.tap(470, 60);
    const std::vector<std::string> lines(game.logLines().begin() + static_cast<long>(before), game.logLines().end());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("x...", 0), 0u);
    EXPECT_EQ(lines[1].rfind("y...", 0), 0u);
    EXPECT_TRUE(game.audio().calls().empty());
    EXPECT_FALSE(engine::Director::instance().isTransitioning());
    EXPECT_FALSE(layer->machineChosen);
    EXPECT_FALSE(layer->handChosen);
}

// The fade holds back touches; the flag alone keeps a second touch on the same picture from
// starting a second fade.
TEST_F(Selection, AChoiceIsMadeOnce)
{
    engine::Touch touch(1, engine::NodeQuery::worldBox(game.node("machineChoice")).center());
    EXPECT_FALSE(layer->onTouchBegan(&touch)) << "the scene never claims a touch";
    engine::Scene* first = engine::Director::instance().pendingScene();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(layer->onTouchBegan(&touch));
    EXPECT_EQ(engine::Director::instance().pendingScene(), first);
    EXPECT_EQ(played(kMachinePrompt), 1u);
    EXPECT_TRUE(layer->machineChosen);
    EXPECT_FALSE(layer->handChosen);
}

TEST_F(Selection, HomePassesTheChoiceTestAndReachesTheButton)
{
    const std::size_t located = game.logLinesStartingWith("x...").size();
    ASSERT_TRUE(game.tapNode("homeButton"));
    EXPECT_EQ(game.logLinesStartingWith("x...").size(), located + 1) << "the scene saw the touch first";
    EXPECT_EQ(played(kMachinePrompt) + played(kHandPrompt), 0u);
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
}

} // namespace
