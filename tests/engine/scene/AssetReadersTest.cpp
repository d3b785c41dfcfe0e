// Everything that reads an asset asks the file system's source: pictures through the texture
// cache, sounds through the recording backend's check. A source of the app's kind (no folder
// behind it) stands in here, holding pictures in memory and counting what it is asked.
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "platform/AssetSource.h"
#include "platform/FileSystem.h"
#include "render/Frame.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using testing_support::LogCapture;

namespace {

// Checks that pictures and sounds are looked up through whatever source the file system holds, by
// giving it one that lives in memory and counts its reads. SetUp fills the source and hands it
// over; the tests then ask the texture cache or the audio engine for paths and look at the read
// counts and the captured log. The cache, the audio engine and the source are shared by the whole
// process, so they are reset both before and after each test.
class MemoryAssets : public AssetSource {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    // Mutable because read() is const yet has to count.
    mutable std::map<std::string, int> reads;

    std::optional<std::vector<uint8_t>> read(const std::string& path) const override
    {
        // Counted before the lookup, so asking for a missing file counts as well.
        ++reads[path];
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // Leaves the counts alone, which lets a test tell an existence check from a read.
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    std::string location(const std::string& path) const override { return path; }
    // This word ends up in the audio engine's message, "cannot find ... in memory".
    std::string describe() const override { return "memory"; }
};

class AssetReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto source = std::make_unique<MemoryAssets>();
        Frame red(4, 2);
        red.clear({255, 0, 0, 255});
        source->files["MainMenu/red.png"] = Image::encodePng(red);
        // Not real sound data: the tests only need the path to exist.
        source->files["Sounds/bg.mp3"] = {1, 2, 3};
        // Present but not a PNG, so reading it succeeds and decoding it fails.
        source->files["broken.png"] = {'n', 'o', 't'};
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The
        // file system owns the source from then on, and assets may be used only until TearDown
        // replaces it.
        assets = source.get();
        FileSystem::instance().setAssetSource(std::move(source));
        // A picture cached by an earlier test would be returned without a read and spoil the
        // counts.
        TextureCache::instance().removeAll();
        AudioEngine::setInstance(nullptr);
    }
    void TearDown() override
    {
        TextureCache::instance().removeAll();
        AudioEngine::setInstance(nullptr);
        FileSystem::instance().setAssetSource(nullptr);
    }

    MemoryAssets* assets = nullptr;
};

TEST_F(AssetReaders, PicturesAreDecodedFromTheSourcesBytes)
{
    Texture* t = TextureCache::instance().addImage("MainMenu/red.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    TextureCache::instance().addImage("MainMenu/red.png");
    EXPECT_EQ(assets->reads["MainMenu/red.png"], 1) << "a cached picture is not read again";
}

TEST_F(AssetReaders, AMissingOrBrokenPictureIsAPlaceholderLoggedOnce)
{
    LogCapture log;
    for (const char* path : {"MainMenu/missing.png", "broken.png"}) {
        Texture* t = TextureCache::instance().addImage(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_TRUE(t->isPlaceholder()) << path;
        // Emptying the cache forces the second addImage to try the path again. The two reads
        // counted below prove that it did, while the log must still hold a single line for the
        // path.
        TextureCache::instance().removeAll();
        EXPECT_TRUE(TextureCache::instance().addImage(path)->isPlaceholder()) << path;
    }
    EXPECT_EQ(assets->reads["MainMenu/missing.png"], 2);
    // Four failed attempts, two lines. This is an ASSERT because the next check indexes the first
    // line.
    ASSERT_EQ(log.count("png:"), 2) << "one line each";
    EXPECT_EQ(log.lines()[0], "png: MainMenu/missing.png: cannot be read; drawing a placeholder");
}

TEST_F(AssetReaders, ASoundMissingFromTheSourceIsLoggedOnce)
{
    LogCapture log;
    AudioEngine& audio = AudioEngine::instance();
    audio.playBackgroundMusic("Sounds/bg.mp3", true);
    // Even a missing sound gets a non-zero id, so callers see no difference; three plays must log
    // one line.
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio.playEffect("Sounds/missing.mp3", false), 0u);
    // The whole log is compared, so the music that does exist must not have caused a line either.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"audio: cannot find Sounds/missing.mp3 in memory"});
    EXPECT_EQ(assets->reads.size(), 0u) << "telling a sound is there needs no read";
}

} // namespace
