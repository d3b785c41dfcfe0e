/*
 * Drives the engine through its AudioEngine interface and reads back what the recording backend
 * kept: the calls, the loops held and the state of the music. The fixture installs a new default
 * recorder for each of its tests and replaces its clock with a number that the test sets by hand,
 * so times are exact. One test follows the log of calls, one walks the sounding state through
 * pauses and stops, and one plays files that are absent from disk. The last works without the
 * fixture and swaps the backend itself.
 */
#include "audio/recording/RecordingAudioEngine.h"
#include "audio/AudioEngine.h"
#include "platform/FileSystem.h"

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using engine::AudioEngine;
using engine::FileSystem;
using engine::RecordingAudioEngine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

using Music = RecordingAudioEngine::MusicState;

// The tests act through AudioEngine::instance() and inspect through audio; both must mean the same
// object, so a test using this fixture must not install another backend midway.
class RecordingAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = FileSystem::instance().assetRoot();
        FileSystem::instance().setAssetRoot("");
        // Installing null brings back the default backend with no calls, so nothing recorded by an
        // earlier test is counted here. The pointer must be fetched after this step.
        AudioEngine::setInstance(nullptr);
        audio = RecordingAudioEngine::current();
        ASSERT_NE(audio, nullptr) << "the default backend records";
        // The clock reads the fixture's now at each call, so assigning now is all a test needs to
        // move time. It captures this, which is why TearDown replaces the recorder while the
        // fixture still exists.
        audio->setClock([this] { return now; });
    }
    void TearDown() override
    {
        AudioEngine::setInstance(nullptr);
        FileSystem::instance().setAssetRoot(savedRoot);
    }

    RecordingAudioEngine* audio = nullptr;
    double now = 0;
    // The asset root belongs to a process-wide object, so it is kept here and put back for the
    // tests that follow.
    std::string savedRoot;
};

// The same nine calls are checked twice: as the observer heard them, and as the recorder stored
// them with time, id and loop flag.
TEST_F(RecordingAudioEngineTest, KeepsEveryCallInOrderWithItsTime)
{
    std::vector<std::string> observed;
    audio->setObserver([&](const std::string& op, const std::string& path) { observed.push_back(op + " " + path); });
    AudioEngine& engine = AudioEngine::instance();
    const unsigned click = engine.playEffect("Sounds/Selection.mp3", false);
    now = 0.5;
    const unsigned car = engine.playEffect("Sounds/car.mp3", true);
    engine.playBackgroundMusic("Sounds/bg.mp3", true);
    now = 1.25;
    engine.pauseBackgroundMusic();
    engine.pauseAllEffects();
    engine.resumeBackgroundMusic();
    engine.resumeAllEffects();
    now = 2;
    engine.stopAllEffects();
    engine.stopBackgroundMusic();

    EXPECT_NE(click, 0u);
    EXPECT_NE(car, 0u);
    EXPECT_NE(click, car);
    // An entry is the operation, a space and the path. Operations on all effects carry no path, so
    // their entries end in the space. Pausing, resuming and stopping music name the current track,
    // although the caller passes none.
    const std::vector<std::string> expected = {"effect Sounds/Selection.mp3",
                                               "loop Sounds/car.mp3",
                                               "music Sounds/bg.mp3",
                                               "pause-music Sounds/bg.mp3",
                                               "pause-effects ",
                                               "resume-music Sounds/bg.mp3",
                                               "resume-effects ",
                                               "stop-effects ",
                                               "stop-music Sounds/bg.mp3"};
    EXPECT_EQ(observed, expected);

    const auto& calls = audio->calls();
    // The sizes must agree before the loop, which indexes times and expected by the position in
    // calls.
    ASSERT_EQ(calls.size(), expected.size());
    // Calls made without moving now share a time: the car loop and the music both get 0.5, the
    // four pauses and resumes 1.25. The values have exact binary forms and are compared without
    // tolerance.
    const double times[] = {0, 0.5, 0.5, 1.25, 1.25, 1.25, 1.25, 2, 2};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].time, times[i]) << i;
        EXPECT_EQ(calls[i].op + " " + calls[i].path, expected[i]) << i;
    }
    // The id handed to the caller is the one stored with the call.
    EXPECT_EQ(calls[0].id, click);
    EXPECT_EQ(calls[1].id, car);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_TRUE(calls[2].loop);
}

// The steps run on one recorder and build on each other, so each expected row depends on all rows
// above it; inserting or moving a step changes the later ones.
TEST_F(RecordingAudioEngineTest, TracksWhatIsSoundingNow)
{
    AudioEngine& engine = AudioEngine::instance();
    // Each step, then: is a loop sounding, how many loops are held, the music's state.
    const struct {
        const char* step;
        std::function<void()> act;
        // Sounding and held differ during a pause: after "background" the rub loop is silent but
        // still held, giving false and 1. The car loop started then sounds at once, giving true
        // and 2, and the pause does not reach it.
        bool looping;
        std::size_t loops;
        Music music;
        // clang-format off
    } steps[] = {
        {"nothing yet", [] {}, false, 0, Music::Stopped},
        {"a one-shot is not a loop", [&] { engine.playEffect("Sounds/click.mp3", false); }, false, 0,
         Music::Stopped},
        {"resuming a stopped track does not start it", [&] { engine.resumeBackgroundMusic(); },
         false, 0, Music::Stopped},
        {"loop starts", [&] { engine.playEffect("Sounds/rub.mp3", true); }, true, 1, Music::Stopped},
        {"music starts", [&] { engine.playBackgroundMusic("Sounds/bg.mp3", true); }, true, 1,
         Music::Playing},
        {"background", [&] { engine.pauseBackgroundMusic(); engine.pauseAllEffects(); }, false, 1,
         Music::Paused},
        {"a loop started while paused sounds", [&] { engine.playEffect("Sounds/car.mp3", true); },
         true, 2, Music::Paused},
        {"foreground", [&] { engine.resumeBackgroundMusic(); engine.resumeAllEffects(); }, true, 2,
         Music::Playing},
        {"stop effects ends every loop", [&] { engine.stopAllEffects(); }, false, 0,
         Music::Playing},
        {"stop music", [&] { engine.stopBackgroundMusic(); }, false, 0, Music::Stopped},
        {"pausing a stopped track keeps it stopped", [&] { engine.pauseBackgroundMusic(); }, false,
         0, Music::Stopped},
        {"a new track replaces the old", [&] { engine.playBackgroundMusic("Sounds/other.mp3", false); },
         false, 0, Music::Playing},
    };
    // clang-format on
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(audio->isAnyEffectLooping(), s.looping);
        EXPECT_EQ(audio->loopingEffects().size(), s.loops);
        EXPECT_EQ(audio->musicState(), s.music);
        // The engine's own answer must agree with the recorder's state; paused music counts as not
        // playing.
        EXPECT_EQ(engine.isBackgroundMusicPlaying(), s.music == Music::Playing);
    }
    // The last step asked for no repeat, so both the path and the loop flag must come from the new
    // track, not from bg.mp3.
    EXPECT_EQ(audio->musicPath(), "Sounds/other.mp3");
    EXPECT_FALSE(audio->musicLoops());
}

TEST_F(RecordingAudioEngineTest, MissingSoundIsLoggedOnceAndStillRecorded)
{
    TempDir assets;
    // Only bg.mp3 exists under this root, so the three later plays of none.mp3 and gone.mp3 miss
    // their file.
    std::filesystem::create_directories(assets / "Sounds");
    std::ofstream(assets / "Sounds/bg.mp3") << "data";
    FileSystem::instance().setAssetRoot(assets.path());

    LogCapture log;
    AudioEngine& engine = AudioEngine::instance();
    engine.playBackgroundMusic("Sounds/bg.mp3", true);
    EXPECT_EQ(log.count("audio:"), 0);
    // A missing file still yields a nonzero id, both as a one-shot and as a loop.
    EXPECT_NE(engine.playEffect("Sounds/none.mp3", false), 0u);
    EXPECT_NE(engine.playEffect("Sounds/none.mp3", true), 0u);
    engine.playBackgroundMusic("Sounds/gone.mp3", true);
    // Three plays miss but two lines appear, as none.mp3 is reported only the first time. The
    // count is asserted because the next checks index the lines.
    ASSERT_EQ(log.count("audio:"), 2);
    EXPECT_NE(log.lines()[0].find("Sounds/none.mp3"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("Sounds/gone.mp3"), std::string::npos);
    EXPECT_EQ(audio->ops(), (std::vector<std::string>{"music", "effect", "loop", "music"}));
    EXPECT_TRUE(audio->isAnyEffectLooping());
}

TEST(AudioEngine, AnInstalledBackendIsUsedAndNullRestoresRecording)
{
    // Counts through a pointer to the test's own variable, since the object is handed over to
    // AudioEngine and the count is still read after it has been replaced. Passing the call on
    // keeps the recording behaviour.
    struct Counting : RecordingAudioEngine {
        int* plays;
        explicit Counting(int* p) : plays(p) {}
        unsigned playEffect(const std::string& path, bool loop) override
        {
            ++*plays;
            return RecordingAudioEngine::playEffect(path, loop);
        }
    };
    int plays = 0;
    AudioEngine::setInstance(std::make_unique<Counting>(&plays));
    AudioEngine::instance().playEffect("Sounds/a.mp3", false);
    EXPECT_EQ(plays, 1);
    AudioEngine::setInstance(nullptr);
    ASSERT_NE(RecordingAudioEngine::current(), nullptr);
    // The replaced backend had recorded one call, so an empty list shows that this is another
    // object; the count staying at 1 after the next play confirms it.
    EXPECT_TRUE(RecordingAudioEngine::current()->calls().empty()) << "a fresh recorder";
    AudioEngine::instance().playEffect("Sounds/a.mp3", false);
    EXPECT_EQ(plays, 1);
}

} // namespace
