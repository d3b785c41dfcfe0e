// The prompt that comes back: a scene that waits for the child says what to do again once
// nothing has been touched for 15 s, again after 30 s more, three times at most a step; a
// touch starts the count again; nothing is said over another prompt, during a fade, in the
// background, with effects muted or with the setting off. Each scene's steps name the prompt
// that fits them, or none.
#include "support/GameHarness.h"
#include "support/SceneFixture.h"

#include "ActivityScene.h"
#include "GamePlaySceneBabyShopping.h"
#include "GamePlaySceneDoor.h"
#include "GamePlaySceneSelection.h"
#include "MainMenu.h"
#include "Music.h"
#include "NativeStartup.h"

#include "director/Director.h"
#include "platform/Settings.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

constexpr const char* kChoosePrompt = "Sounds/selection-scene/start.mp3";

// Game seconds since the scene came on stage at which path was played as an effect.
std::vector<double> playedAt(const pbtest::GameHarness& game, const std::string& path, double since)
{
    std::vector<double> at;
    for (const RecordingAudioEngine::Call& c : game.audio().calls()) {
        if (c.op == RecordingAudioEngine::kEffect && c.path == path) at.push_back(c.time - since);
    }
    return at;
}

// The wash selection waits for one tap from its entrance on, and a tap between its two
// pictures does nothing but touch the screen: the plainest scene to lose a child in.
class LostChild : public ::testing::Test {
protected:
    LostChild() : game(pbtest::windowOf(1280, 720)) { game.start(); }

    void show()
    {
        pbtest::showLayer(game, GamePlaySceneSelection::scene(), "GamePlaySceneSelection", layer);
        onStage = engine::Director::instance().totalTime();
    }
    // Game seconds since the scene came on stage.
    double now() const { return engine::Director::instance().totalTime() - onStage; }
    void advanceTo(double seconds) { game.advance(seconds - now()); }
    void touchNothing() { game.tap(470, 60); }
    std::vector<double> repeats() const { return playedAt(game, kChoosePrompt, onStage); }

    pbtest::GameHarness game;
    GamePlaySceneSelection* layer = nullptr;
    double onStage = 0;
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.5 / 60) << what << " #" << i;
}

TEST_F(LostChild, PlaysAfter15SecondsThenEvery30AtMostThreeTimes)
{
    show();
    advanceTo(14.9);
    EXPECT_TRUE(repeats().empty()) << "not before 15 s";
    advanceTo(200);
    expectTimes(repeats(), {15, 45, 75}, "untouched");
    EXPECT_EQ(layer->promptReminder().repeats(), 3);
    EXPECT_EQ(game.sounds(RecordingAudioEngine::kEffect).size(), 3u) << "nothing else is played";
}

TEST_F(LostChild, ATouchStartsTheCountAgainButNotTheStepsLimit)
{
    show();
    advanceTo(10);
    touchNothing();
    advanceTo(26);
    expectTimes(repeats(), {25}, "15 s after the touch, not 15 s after the entrance");

    // After a repeat a touch waits 15 s again, not 30; the step still has three in all.
    advanceTo(30);
    touchNothing();
    advanceTo(46);
    touchNothing();
    advanceTo(200);
    expectTimes(repeats(), {25, 45, 61}, "15 s after each touch, three in all");
}

// Each case holds the repeat back for a while; it is due at 15 s.
TEST_F(LostChild, StaysSilentWhileMutedOffFadingOrInTheBackground)
{
    struct Case {
        const char* name;
        void (*arrange)(pbtest::GameHarness& game);
    };
    // clang-format off
    const Case cases[] = {
        {"effects muted", [](pbtest::GameHarness& game) { game.settings().setBool("isSoundMute", true); }},
        {"setting off", [](pbtest::GameHarness& game) { game.settings().setBool(ActivityScene::kRepeatPromptsKey, false); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        game.settings().setBool("isSoundMute", false);
        game.settings().setBool(ActivityScene::kRepeatPromptsKey, true);
        c.arrange(game);
        show();
        advanceTo(100);
        EXPECT_TRUE(repeats().empty()) << c.name;
    }
    // Turned on again, the held repeat comes at once, and the step's count goes on from there.
    game.settings().setBool(ActivityScene::kRepeatPromptsKey, true);
    const double on = now();
    advanceTo(on + 31);
    expectTimes(repeats(), {on + 1.0 / 60, on + 30 + 1.0 / 60}, "turned on again");
}

TEST_F(LostChild, NothingDuringAFadeAndTheLeavingSceneSaysNothingAfter)
{
    show();
    advanceTo(14.8);
    // No touch: the replacement is asked for directly, as a host answer or a timer might.
    engine::Director::instance().replaceScene(MainMenu::scene(), ActivityScene::kFadeSeconds);
    game.advance(0.4);
    EXPECT_TRUE(engine::Director::instance().isTransitioning());
    ASSERT_TRUE(game.finishEntrance());
    game.advance(60);
    EXPECT_TRUE(repeats().empty());
}

TEST_F(LostChild, TheBackgroundStopsTheCount)
{
    show();
    advanceTo(10);
    pebblebrook::onPause();
    game.runFrames(60 * 60);
    pebblebrook::onResume();
    EXPECT_TRUE(repeats().empty()) << "no frame runs in the background";
    advanceTo(16);
    expectTimes(repeats(), {15}, "15 s of the game's own time");
}

TEST_F(LostChild, WaitsUntilAnotherPromptCanHaveEnded)
{
    show();
    advanceTo(12);
    Music::playSound("Sounds/selection-scene/hand-wash.mp3");
    advanceTo(30);
    expectTimes(repeats(), {12 + ::PromptReminder::kLongestPrompt}, "held while the other may play");
}

TEST_F(LostChild, MutedSoundsDoNotHoldItBack)
{
    show();
    game.settings().setBool("isSoundMute", true);
    advanceTo(12);
    Music::playSound("Sounds/selection-scene/hand-wash.mp3");
    game.settings().setBool("isSoundMute", false);
    advanceTo(16);
    expectTimes(repeats(), {15}, "a muted sound is not playing");
}

// The steps of two scenes: the shop's items ask to be bought once the light is on, and the
// front door, once open, has nothing true to say about the walk in.
TEST(PromptReminderSteps, EachStepSaysWhatFitsItOrNothing)
{
    pbtest::GameHarness game(pbtest::windowOf(1280, 720));
    game.start();

    GamePlaySceneBabyShopping* shop = nullptr;
    pbtest::showLayer(game, GamePlaySceneBabyShopping::scene(), "GamePlaySceneBabyShopping", shop);
    double since = engine::Director::instance().totalTime();
    ASSERT_TRUE(game.tapNode("switchKnob"));
    game.advance(16);
    EXPECT_EQ(playedAt(game, "Sounds/shopping scene/turn-on-light.mp3", since).size(), 0u) << "the light is on";
    expectTimes(playedAt(game, "Sounds/shopping scene/should-buy-this.mp3", since), {15}, "item 1 on offer");

    GamePlaySceneDoor* door = nullptr;
    pbtest::showLayer(game, GamePlaySceneDoor::scene(), "GamePlaySceneDoor", door);
    since = engine::Director::instance().totalTime();
    game.advance(16);
    expectTimes(playedAt(game, "Sounds/mommy-in-front-of-home/home-lock.mp3", since), {15}, "the door is shut");
    ASSERT_TRUE(game.tapNode("doorRight"));
    game.audio().clearCalls();
    game.advance(100);
    EXPECT_TRUE(game.sounds(RecordingAudioEngine::kEffect).empty()) << "the door stands open: nothing to repeat";
}

} // namespace
