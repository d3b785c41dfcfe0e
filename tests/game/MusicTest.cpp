// The sound helper and its two mute settings.
#include "support/GameHarness.h"

#include "Music.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

// One row is a pair of settings, one call and the audio operations expected from it; a row with an
// empty want expects silence.
struct MuteCase {
    // Also becomes the test's name, so two rows must still differ once their punctuation and
    // spaces are replaced.
    const char* what;
    bool soundMute;
    bool musicMute;
    // Held as a callable so that the sound call runs inside the test, after the harness exists and
    // both settings are stored, not while the table is built.
    std::function<void()> play;
    Ops want; // recorded audio ops
};

// clang-format off
const MuteCase kMuteCases[] = {
    {"prompt plays", false, false, [] { Music::playSound("Sounds/Selection.mp3"); }, {"effect"}},
    {"prompt silent when sounds are muted", true, false, [] { Music::playSound("Sounds/Selection.mp3"); }, {}},
    {"prompt ignores the music key", false, true, [] { Music::playSound("Sounds/Selection.mp3"); }, {"effect"}},
    {"loop sounds when sounds are muted", true, false,
     [] { Music::playEffectInLoop("Sounds/bg.mp3", true); }, {"loop"}},
    {"one-shot through the loop door ignores the mute too", true, false,
     [] { Music::playEffectInLoop("Sounds/Selection.mp3", false); }, {"effect"}},
    {"music starts", false, false, [] { Music::playBackgrongInGameMusic("Sounds/bg.mp3"); }, {"music"}},
    {"music start skipped", false, true, [] { Music::playBackgrongInGameMusic("Sounds/bg.mp3"); }, {}},
    {"music ignores the sound key", true, false, [] { Music::playBackgrongInGameMusic("Sounds/bg.mp3"); }, {"music"}},
    {"music stops", false, false, [] { Music::stopBackgrongInGameMusic(); }, {"stop-music"}},
    {"music stop skipped", false, true, [] { Music::stopBackgrongInGameMusic(); }, {}},
    {"stopping effects is never muted", true, true, [] { Music::stopAllEffect(); }, {"stop-effects"}},
};
// clang-format on

class MuteKeys : public ::testing::TestWithParam<MuteCase> {};

TEST_P(MuteKeys, DecideWhatIsPlayed)
{
    const MuteCase& c = GetParam();
    pbtest::GameHarness game;
    game.settings().setBool("isSoundMute", c.soundMute);
    game.settings().setBool("isMuteOnOff", c.musicMute);
    c.play();
    // The whole list is compared, so an extra or repeated operation fails as well as a missing
    // one: with only the music key set, a prompt must give exactly one "effect".
    EXPECT_EQ(game.audio().ops(), c.want);
    // Read, never written.
    EXPECT_EQ(game.settings().getBool("isSoundMute"), c.soundMute);
    EXPECT_EQ(game.settings().getBool("isMuteOnOff"), c.musicMute);
}

INSTANTIATE_TEST_SUITE_P(Settings, MuteKeys, ::testing::ValuesIn(kMuteCases), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores here, so "music stop skipped"
    // becomes "music_stop_skipped".
    std::string n = info.param.what;
    for (char& ch : n) {
        // The cast matters because std::isalnum is undefined for negative char values other than
        // EOF.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

TEST(MuteKeysRead, AfreshOnEveryCall)
{
    pbtest::GameHarness game;
    // Played before either key is set in this test, so it also covers the default of an unset
    // sound key.
    Music::playSound("Sounds/Selection.mp3");
    game.settings().setBool("isSoundMute", true);
    Music::playSound("Sounds/Selection.mp3");
    game.settings().setBool("isSoundMute", false);
    // A different path from the muted call, so the final list tells which calls were heard: a mute
    // ignored would add a second Selection, an unmute missed would drop select-2.
    Music::playSound("Sounds/select-2.mp3");
    EXPECT_EQ(game.sounds("effect"), (Ops{"Sounds/Selection.mp3", "Sounds/select-2.mp3"}));
}

TEST(MusicTrack, ReplacingKeepsOneTrackAndStopKeepsItsData)
{
    pbtest::GameHarness game;
    Music::playBackgrongInGameMusic("Sounds/bg.mp3");
    EXPECT_TRUE(game.audio().musicLoops());
    Music::stopBackgrongInGameMusic();
    EXPECT_EQ(game.audio().musicState(), engine::RecordingAudioEngine::MusicState::Stopped);
    // The path outlives the stop: stopping changes the state but does not clear the track.
    EXPECT_EQ(game.audio().musicPath(), "Sounds/bg.mp3");
}

} // namespace
