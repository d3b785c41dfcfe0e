// The SDL_mixer backend on SDL's dummy driver (no sound card needed): ids, loops, stop, pause
// and resume, the music stream, the cache by path and a sound that cannot be opened.
#include "audio/sdl/SdlMixerAudioEngine.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::SdlMixerAudioEngine;

namespace {

// A mono 16-bit WAV of a sine tone.
void writeTone(const std::string& path, double seconds)
{
    // The sample count is cut to a whole number: 0.05 s gives 1102 samples and 2204 data bytes, at
    // two bytes a sample.
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    // WAV fields are little-endian. Shifting the bytes out lowest first gives that order on any
    // host: 22050 (0x5622) is written as 22 56 00 00.
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own eight bytes (tag and size), so it is the remaining 36
    // header bytes plus the data. The 0.05 s tone gives 2240 for a file of 2248 bytes.
    u32(36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // A format block of 16 bytes: plain PCM (1), one channel (1), the rate, bytes a second, bytes
    // a sample frame and bits a sample. The later fields have to agree: one channel of 16 bits is
    // 2 bytes a frame and 22050 * 2 = 44100 bytes a second.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    // The sample flips between -8000 and 8000 every 25 samples, so a full wave takes 50 of them:
    // 22050 / 50 = 441 Hz, well below full volume.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * ((i / 25) % 2 ? 1 : -1))));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal assertion returns from this function only, which is also why it has to return void.
    // SetUp goes on to its next step with the test already marked as failed.
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// Waits up to two seconds of real time for the dummy device to play something out.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the final sleep, so a condition that came true during that sleep still
    // counts.
    return condition();
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    // The order matters: the sounds and the asset root come first, then the driver name and the
    // log sink, and the engine opens last because it picks its driver and logs the fallback while
    // opening.
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/pb-audio-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        writeTone(dir_ + "/click.wav", 0.05);
        writeTone(dir_ + "/engine.wav", 0.2);
        writeTone(dir_ + "/music.wav", 1.0);
        // From here the tests name sounds relative to the scratch directory, as in "click.wav".
        engine::FileSystem::instance().setAssetRoot(dir_);
        // A driver that does not exist stands for a machine without a sound card.
        ::setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
        // Set before open(), or the fallback line that the first test counts would never reach
        // log_.
        engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
        audio_ = SdlMixerAudioEngine::open();
        ASSERT_NE(audio_, nullptr);
    }
    void TearDown() override
    {
        // The engine goes first, while the sink can still take its lines. Then the sink is
        // replaced, because it holds this fixture's pointer and log_ dies with the fixture.
        audio_.reset();
        engine::setLogSink({});
        ::unsetenv("SDL_AUDIODRIVER");
        // rmdir removes only an empty directory, so each file written in SetUp has to be deleted
        // first. A new sound has to be added to this list too.
        for (const char* f : {"click.wav", "engine.wav", "music.wav"}) std::remove((dir_ + "/" + f).c_str());
        ::rmdir(dir_.c_str());
    }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
    // still counts once.
    int logLinesWith(const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : log_) n += l.find(text) != std::string::npos;
        return n;
    }

    std::string dir_;
    std::vector<std::string> log_;
    std::unique_ptr<SdlMixerAudioEngine> audio_;
};

TEST_F(SdlMixerAudioEngineTest, FallsBackToTheDummyDriverWithoutASoundDevice)
{
    EXPECT_EQ(audio_->driver(), "dummy");
    EXPECT_EQ(logLinesWith("dummy driver"), 1);
}

TEST_F(SdlMixerAudioEngineTest, EffectsGetIdsAndOnlyLoopingOnesOutliveTheirSound)
{
    // Zero is the "nothing was started" answer, so a real id has to differ from it as well as from
    // the other effect's id.
    const unsigned once = audio_->playEffect("click.wav", false);
    const unsigned loop = audio_->playEffect("engine.wav", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(once, loop);
    // The click lasts 0.05 s, but the device runs in real time on its own thread, so the test
    // polls for the end instead of sleeping for a fixed time.
    EXPECT_TRUE(eventually([&] { return !audio_->isEffectPlaying(once); }));
    // Well past the loop's own 0.2 s it still sounds.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio_->isEffectPlaying(loop));

    audio_->pauseAllEffects();
    EXPECT_TRUE(audio_->isEffectPlaying(loop)) << "paused is not stopped";
    audio_->resumeAllEffects();
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(loop));
}

TEST_F(SdlMixerAudioEngineTest, DecodesEachSoundOnceAndLogsAMissingOneOnce)
{
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio_->playEffect("click.wav", false), 0u);
    EXPECT_EQ(audio_->cachedSounds(), 1u);
    // Three effect calls and one music call ask for the same missing path. All four share one
    // failure record, hence one unplayable sound and one log line, and the failure adds nothing to
    // the cached sounds.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio_->playEffect("Sounds/missing.mp3", false), 0u);
    audio_->playBackgroundMusic("Sounds/missing.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->unplayableSounds(), 1u);
    EXPECT_EQ(logLinesWith("Sounds/missing.mp3"), 1);
    EXPECT_EQ(audio_->cachedSounds(), 1u);
}

TEST_F(SdlMixerAudioEngineTest, OneMusicStreamThatStopsPausesResumesAndKeepsItsData)
{
    audio_->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    // Unlike isEffectPlaying, which stays true for a paused effect, the music query answers false
    // while paused.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Resuming what was stopped starts nothing; starting again uses the kept track.
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // The track was started twice but is held once, and music is counted by the same
    // cachedSounds() as effects.
    EXPECT_EQ(audio_->cachedSounds(), 1u);
    // Effects and music are apart: stopping the effects leaves the music on.
    audio_->stopAllEffects();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioEngineTest, EveryChannelBusyMeansNoIdAndOneLogLine)
{
    std::vector<unsigned> ids;
    // Loops are used to fill the channels because they never end by themselves. A one-shot could
    // finish during the filling and free a channel, and the next call would then succeed.
    for (int i = 0; i < SdlMixerAudioEngine::kChannels; ++i) ids.push_back(audio_->playEffect("engine.wav", true));
    for (unsigned id : ids) EXPECT_NE(id, 0u);
    // Asked twice, so that the single log line below shows that repeated refusals are not logged
    // again.
    EXPECT_EQ(audio_->playEffect("click.wav", false), 0u);
    EXPECT_EQ(audio_->playEffect("click.wav", false), 0u);
    EXPECT_EQ(logLinesWith("channels are busy"), 1);
    // Once they are stopped, effects play again.
    audio_->stopAllEffects();
    EXPECT_NE(audio_->playEffect("click.wav", false), 0u);
}

TEST_F(SdlMixerAudioEngineTest, TellsItsObserverEachCallUnderTheRecordingNames)
{
    std::vector<std::string> ops;
    // Joining with a space leaves a trailing one when a call has no path, as in "pause-effects ".
    // The loop flag picks the name, "effect" or "loop", and the music calls report the current
    // track's path although the caller passes none.
    audio_->setObserver([&ops](const std::string& op, const std::string& path) { ops.push_back(op + " " + path); });
    audio_->playBackgroundMusic("music.wav", true);
    audio_->playEffect("click.wav", false);
    audio_->playEffect("engine.wav", true);
    audio_->pauseAllEffects();
    audio_->pauseBackgroundMusic();
    audio_->resumeAllEffects();
    audio_->resumeBackgroundMusic();
    audio_->stopAllEffects();
    audio_->stopBackgroundMusic();
    const std::vector<std::string> expected = {
        "music music.wav", "effect click.wav",       "loop engine.wav", "pause-effects ",       "pause-music music.wav",
        "resume-effects ", "resume-music music.wav", "stop-effects ",   "stop-music music.wav",
    };
    EXPECT_EQ(ops, expected);
}

} // namespace
