// The process killed at random moments while it saves, again and again, as a battery that
// runs out or a system that ends the app does: after each restart the settings open with the
// values last saved and the picture is one of the two saved whole, never a mix or a stub.
#include "platform/Log.h"
#include "platform/Settings.h"
#include "render/Image.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

engine::Frame picture(uint8_t seed)
{
    engine::Frame frame(96, 64);
    uint8_t* p = frame.data();
    for (int i = 0; i < 96 * 64; ++i, p += 4) {
        p[0] = static_cast<uint8_t>(i * seed);
        p[1] = static_cast<uint8_t>(i >> 3);
        p[2] = seed;
        p[3] = 255;
    }
    return frame;
}

bool samePixels(const engine::Frame& a, const engine::Frame& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.width()) * a.height() * 4) == 0;
}

class KilledWhileSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pebblebrook-killed-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }
    void TearDown() override
    {
        engine::Settings::instance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

TEST_F(KilledWhileSaving, TheLastSavedValuesAndPictureAreWhole)
{
    const int kRounds = 40;
    const engine::Frame first = picture(3);
    const engine::Frame second = picture(200);
    const std::string picturePath = dir + "picture1.png";

    engine::Settings& settings = engine::Settings::instance();
    settings.open(dir);
    ASSERT_TRUE(settings.setBool("scaleY", true));
    ASSERT_TRUE(settings.setInt("adData", 0));
    ASSERT_TRUE(engine::Image::savePng(first, picturePath));

    std::mt19937 random(13);
    int killedMidSave = 0;
    int lastSaved = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The app: saves a new value and a new picture, over and over, until it is killed.
            engine::setLogSink({});
            for (int i = 1;; ++i) {
                settings.setInt("adData", round * 100000 + i);
                engine::Image::savePng(i % 2 ? second : first, picturePath);
            }
        }
        ::usleep(500 + random() % 15000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Left over by a kill between a temporary's creation and its rename.
        const std::string suffix = ".tmp-" + std::to_string(child);
        if (std::filesystem::exists(dir + "settings.json" + suffix) || std::filesystem::exists(picturePath + suffix)) {
            ++killedMidSave;
        }

        // The restart.
        settings.open(dir);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_FALSE(std::filesystem::exists(dir + "settings.json.bad-1")) << "the settings file was damaged";
        EXPECT_TRUE(settings.getBool("scaleY"));
        const int value = settings.getInt("adData", -1);
        EXPECT_TRUE(value == lastSaved || (value > round * 100000 && value < (round + 1) * 100000)) << value;
        lastSaved = value;
        std::string why;
        const auto saved = engine::Image::loadPng(picturePath, &why);
        ASSERT_TRUE(saved) << why;
        EXPECT_TRUE(samePixels(*saved, first) || samePixels(*saved, second)) << "a mix of two pictures";
    }
    ::testing::Test::RecordProperty("killedMidSave", killedMidSave);
    std::printf("killed %d times, %d of them with a save half done\n", kRounds, killedMidSave);
    EXPECT_GT(killedMidSave, 0) << "no kill fell inside a save; the test proves little";
}

} // namespace
