// Start-up through the renderer initialisation, later initialisations, the first-launch mark,
// and going to the background and back.
#include "support/GameHarness.h"

#include "NativeStartup.h"

#include "director/Application.h"
#include "director/Director.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

TEST(StartUp, LaunchSetsTheDirectorUpAndRunsTheMainMenu)
{
    pbtest::GameHarness::Options options;
    options.width = 1280;
    options.height = 720;
    pbtest::GameHarness game(options);
    engine::Director& director = engine::Director::instance();
    // Stats on and a 30 frames per second interval are the opposite of what launch must leave, so
    // the checks after start() show that launch writes both values and doesn't merely find them.
    director.setDisplayStats(true);
    director.setAnimationInterval(1.0 / 30.0);
    ASSERT_FALSE(director.isViewAttached());

    game.start();
    EXPECT_TRUE(director.isViewAttached());
    EXPECT_FALSE(director.isDisplayingStats());
    EXPECT_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director.winSize(), engine::Size(1280, 720));
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
    EXPECT_NE(engine::Application::sharedApplication(), nullptr);
}

TEST(StartUp, ASecondInitialisationLeavesEverythingAsItWas)
{
    pbtest::GameHarness game;
    game.start();
    // Half a second of frames turns the rays about 30 degrees at their 60 a second, so a menu
    // rebuilt by the second initialisation would show up as a different angle.
    game.runFrames(30);
    engine::Scene* scene = game.runningScene();
    engine::Application* app = engine::Application::sharedApplication();
    // The count is kept beside the pointer because the pointer alone would miss a second
    // application that was created without becoming the shared one.
    const int created = engine::Application::createdCount();
    const auto calls = game.audio().calls().size();
    const auto messages = game.hostMessages().size();
    const float rays = game.state("rays").rotation;

    // The surface is re-created, even at another size.
    pebblebrook::initRenderer(640, 960);
    EXPECT_EQ(game.runningScene(), scene);
    EXPECT_EQ(engine::Application::sharedApplication(), app);
    EXPECT_EQ(engine::Application::createdCount(), created);
    // The default window is 960 x 640 and the second call passes the two sides swapped, so taking
    // over the new size would fail here.
    EXPECT_EQ(engine::Director::instance().winSize(), engine::Size(960, 640));
    EXPECT_EQ(game.audio().calls().size(), calls);
    EXPECT_EQ(game.hostMessages().size(), messages);
    EXPECT_EQ(game.state("rays").rotation, rays);
}

// The observer records writes, since reading the flag can't tell an untouched true from one
// written again. The list outlives the relaunches, so a single entry at the end covers three
// launches.
TEST(FirstLaunch, MarkedOnceAndNeverWrittenAgain)
{
    pbtest::GameHarness game;
    std::vector<std::string> writes;
    auto watch = [&] {
        game.settings().setObserver([&](const std::string& key, const std::string& value) {
            if (key == "firstLaunchDone") writes.push_back(value);
        });
    };
    watch();
    EXPECT_FALSE(game.settings().getBool("firstLaunchDone"));
    game.start();
    EXPECT_TRUE(game.settings().getBool("firstLaunchDone"));
    EXPECT_EQ(writes, (std::vector<std::string>{"true"}));

    // Later launches find it in the settings file and leave it.
    for (int launch = 0; launch < 2; ++launch) {
        game.relaunch();
        // Set again after each relaunch and before start(), so that a write made during the launch
        // itself is caught.
        watch();
        EXPECT_TRUE(game.settings().getBool("firstLaunchDone"));
        game.start();
        EXPECT_EQ(game.runningSceneName(), "MainMenu");
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"true"}));
}

TEST(Background, StopsFramesAndSoundAndForegroundResumesWhereItWas)
{
    pbtest::GameHarness game;
    game.start();
    game.runFrames(60);
    engine::Director& director = engine::Director::instance();
    const auto frames = director.frameCount();
    const float rays = game.state("rays").rotation;
    game.audio().clearCalls();

    pebblebrook::onPause();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(game.audio().ops(), (Ops{"pause-music", "pause-effects"}));
    EXPECT_EQ(game.audio().musicState(), engine::RecordingAudioEngine::MusicState::Paused);
    // Two seconds of frames are asked for while paused; the director must count none of them.
    game.runFrames(120);
    EXPECT_EQ(director.frameCount(), frames);
    EXPECT_EQ(game.state("rays").rotation, rays);

    game.audio().clearCalls();
    pebblebrook::onResume();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(game.audio().ops(), (Ops{"resume-music", "resume-effects"}));
    EXPECT_EQ(game.audio().musicState(), engine::RecordingAudioEngine::MusicState::Playing);
    EXPECT_EQ(game.audio().musicPath(), "Sounds/bg.mp3");
    // One second on from where the rays stopped: 720 degrees in 12 s.
    game.runFrames(60);
    // This also rules out catching up: the two paused seconds would add another 120 degrees.
    EXPECT_NEAR(game.state("rays").rotation - rays, 60.f, 0.01f);
}

TEST(Background, IgnoresTheMuteSettings)
{
    pbtest::GameHarness game;
    game.settings().setBool("isSoundMute", true);
    game.settings().setBool("isMuteOnOff", true);
    game.start();
    // Drops what the launch itself did to the audio, so the four operations below come from pause
    // and resume alone.
    game.audio().clearCalls();
    pebblebrook::onPause();
    pebblebrook::onResume();
    EXPECT_EQ(game.audio().ops(), (Ops{"pause-music", "pause-effects", "resume-music", "resume-effects"}));
}

} // namespace
