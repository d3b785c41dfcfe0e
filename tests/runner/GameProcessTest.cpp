// Every game starts from the same process state, whoever starts it (the runners' session or
// the tests' harness): what one game leaves behind is gone when the next begins, and what a
// relaunch must find, the settings file, stays.
#include "runner/GameProcess.h"
#include "runner/TemporaryDirectory.h"

#include "NDKHelper.h"
#include "NativeStartup.h"

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Application.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/HostChannel.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using runner::GameProcess;

namespace {

// Runs a game whose configuration differs from the defaults, lets it change state that the whole
// process shares, and checks that state again once the GameProcess has gone out of scope. The
// director, settings, file system, sound recorder and host channel are reached through global
// accessors, so they can still be asked after the game has ended. A second GameProcess then opens
// the same writable directory to show what survives on disk. The order is the same throughout:
// construct the process, put observers in place, open the files, then run frames.
TEST(GameProcess, WhatAGameLeavesBehindIsGoneWhenTheNextBegins)
{
    runner::TemporaryDirectory dir("pb-process-");
    const std::string writable = dir.path() + "writable/";
    // Read before the game is made, as the reference for the check that the seed is put back.
    const uint32_t seedBefore = engine::ParticleEmitter::defaultSeed();
    engine::Director& director = engine::Director::instance();
    // Lives outside the block because the sender holds a reference to it and the list is read
    // again after the game has ended.
    std::vector<std::string> sent;
    {
        GameProcess::Config config;
        config.width = 1280;
        config.height = 720;
        config.draw = false;
        config.renderThreads = 2;
        // One more than the default, so a seed that was taken over and later restored can be told
        // from one that never changed.
        config.particleSeed = seedBefore + 1;
        config.hostSender = [&sent](const std::string& text) { sent.push_back(text); };
        GameProcess process(config);
        process.openFiles(PB_ASSET_DIR, writable);
        EXPECT_EQ(director.winSize().width, 1280.f);
        EXPECT_EQ(director.winSize().height, 720.f);
        EXPECT_FALSE(director.isDrawingEnabled());
        EXPECT_EQ(director.renderThreads(), 2);
        EXPECT_EQ(engine::ParticleEmitter::defaultSeed(), seedBefore + 1);
        ASSERT_NE(engine::RecordingAudioEngine::current(), nullptr);
        EXPECT_EQ(engine::FileSystem::instance().writablePath(), writable);

        pebblebrook::initRenderer(1280, 720);
        process.platform().runFrames(60);
        ASSERT_NE(director.runningScene(), nullptr);
        ASSERT_NE(engine::Application::sharedApplication(), nullptr);
        EXPECT_FALSE(sent.empty()) << "the menu asks for its banner";
        EXPECT_FALSE(engine::RecordingAudioEngine::current()->calls().empty()) << "the menu's music";
        // Leftovers planted by hand: the selector must be gone after the block, while the setting
        // must be gone from memory and yet be found again in the file.
        NDKHelper::AddSelector("probe", "probeCallback", {}, nullptr);
        engine::Settings::instance().setBool("probe", true);
        engine::setLogSink([](const std::string&) {});
        // Game time counts frames, not the wall clock: 60 frames of 1/60 second make 1.0, however
        // fast they ran.
        EXPECT_NEAR(GameProcess::gameTime(), 1.0, 1e-9);
    }
    // The game has ended.
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(engine::Application::sharedApplication(), nullptr);
    EXPECT_TRUE(NDKHelper::selectorList().empty());
    // A recorder is still current after the game, so the empty list below is a real answer; the
    // game's own recorder had calls in it, as checked above.
    ASSERT_NE(engine::RecordingAudioEngine::current(), nullptr);
    EXPECT_TRUE(engine::RecordingAudioEngine::current()->calls().empty()) << "the game's sound backend is gone";
    EXPECT_TRUE(engine::Settings::instance().path().empty());
    EXPECT_FALSE(engine::Settings::instance().getBool("probe"));
    EXPECT_TRUE(engine::FileSystem::instance().writablePath().empty());
    EXPECT_EQ(engine::ParticleEmitter::defaultSeed(), seedBefore);
    // The menu has already sent messages, so the test compares counts: a refused send must add
    // nothing to the list the old sender wrote to.
    const std::size_t sentBefore = sent.size();
    EXPECT_FALSE(engine::HostChannel::send("{}"));
    EXPECT_EQ(sent.size(), sentBefore);

    // The next game begins as a new process does, on the same files.
    GameProcess next(GameProcess::Config{});
    // 960 comes from the default Config, where the first game had 1280.
    EXPECT_EQ(director.winSize().width, 960.f);
    EXPECT_EQ(director.frameCount(), 0u);
    EXPECT_TRUE(director.isDrawingEnabled());
    EXPECT_EQ(director.renderThreads(), engine::Director::defaultRenderThreads());
    EXPECT_FALSE(engine::HostChannel::hasSender());
    // The setting read as false while no settings file was open; opening the same writable
    // directory brings back what the first game stored.
    next.openFiles(PB_ASSET_DIR, writable);
    EXPECT_TRUE(engine::Settings::instance().getBool("probe")) << "the settings file stays";
    EXPECT_TRUE(engine::Settings::instance().getBool("firstLaunchDone"));
}

TEST(GameProcess, ObserversPutInPlaceBeforeTheFilesOpenHearWhatOpeningLogs)
{
    runner::TemporaryDirectory dir("pb-process-");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // openFiles reads it.
    std::ofstream(dir.path() + "settings.json") << "{ damaged";
    GameProcess process(GameProcess::Config{});
    std::vector<std::string> log;
    // Must come before openFiles, since a sink set later would miss the warning.
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    process.openFiles(PB_ASSET_DIR, dir.path());
    bool heard = false;
    // A search from the end that may start no later than 0 matches only at the beginning, so this
    // asks for the prefix; other lines may be logged around it.
    for (const std::string& line : log) heard = heard || line.rfind("settings:", 0) == 0;
    EXPECT_TRUE(heard) << "the damaged settings file is set aside with a warning";
}

} // namespace
