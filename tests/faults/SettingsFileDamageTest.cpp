// A settings file cut short at every length, or full of noise: the game opens on defaults or on
// what it could read, never crashes, keeps the damaged bytes aside untouched, and saves a good
// file again at the next set.
#include "platform/Log.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class DamagedSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pebblebrook-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink({});
        engine::Settings::instance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A file as the game writes it, with every kind of value.
    std::string goodFile()
    {
        engine::Settings& s = engine::Settings::instance();
        s.open(dir);
        s.setBool("firstLaunchDone", true);
        s.setBool("isSoundMute", false);
        s.setBool("scaleY", true);
        s.setInt("adData", 50);
        s.reset();
        return bytesOf(file());
    }
    std::filesystem::path file() const { return dir + "settings.json"; }

    // Opens on the given bytes; afterwards the damaged bytes are kept aside whole when the
    // file was refused, and a set saves a file that opens again.
    void openAndCheck(const std::string& bytes, const std::string& label)
    {
        SCOPED_TRACE(label);
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        writeBytes(file(), bytes);
        log.clear();
        engine::Settings& s = engine::Settings::instance();
        s.open(dir);
        const bool refused = !std::filesystem::exists(file());
        if (refused) {
            EXPECT_EQ(bytesOf(dir + "settings.json.bad-1"), bytes) << "the damaged file is kept aside as it was";
            EXPECT_FALSE(log.empty()) << "a refused file is logged";
            EXPECT_FALSE(s.getBool("firstLaunchDone"));
            EXPECT_EQ(s.getInt("adData"), 0);
        }
        ASSERT_TRUE(s.setInt("probe", 3));
        s.open(dir);
        EXPECT_EQ(s.getInt("probe"), 3);
        EXPECT_TRUE(std::filesystem::exists(file()));
        s.reset();
    }

    std::string dir;
    std::vector<std::string> log;
};

TEST_F(DamagedSettingsFile, CutShortAtEveryLength)
{
    const std::string good = goodFile();
    ASSERT_GT(good.size(), 40u);
    for (std::size_t length = 0; length < good.size(); ++length) {
        openAndCheck(good.substr(0, length), "cut at " + std::to_string(length));
    }
    // The whole file, for contrast: every value back.
    writeBytes(file(), good);
    engine::Settings& s = engine::Settings::instance();
    s.open(dir);
    EXPECT_TRUE(s.getBool("firstLaunchDone"));
    EXPECT_TRUE(s.getBool("scaleY"));
    EXPECT_EQ(s.getInt("adData"), 50);
}

TEST_F(DamagedSettingsFile, NoiseOfEveryKind)
{
    const std::string good = goodFile();
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"zero bytes", std::string(4096, '\0')},
        {"a byte-order mark first", "\xEF\xBB\xBF" + good},
        {"garbage after the object", good + "}}garbage"},
        {"not an object", "[true, 50]"},
        {"members of other types", R"({"adData":"50","scaleY":null,"isSoundMute":[true],"firstLaunchDone":1.5})"},
        {"numbers beyond an int", R"({"adData":99999999999999999999,"isSoundMute":-2147483649})"},
        {"a key repeated", R"({"adData":1,"adData":2})"},
        {"nested too deep", std::string(100000, '[')},
        {"not UTF-8", "{\"\xff\xfe\":true}"},
    };
    std::mt19937 random(1302);
    for (int i = 0; i < 40; ++i) {
        std::string noise(1 + random() % 600, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        cases.emplace_back("random noise " + std::to_string(i), noise);
        // A good file with a few bytes changed: what a bad sector or a bad copy leaves.
        std::string flipped = good;
        for (int k = 0; k < 3; ++k) flipped[random() % flipped.size()] = static_cast<char>(random());
        cases.emplace_back("good file with bytes changed " + std::to_string(i), flipped);
    }
    for (const auto& [label, bytes] : cases) openAndCheck(bytes, label);
}

// A second damaged file does not replace the first one kept aside.
TEST_F(DamagedSettingsFile, EveryDamagedCopyIsKept)
{
    engine::Settings& s = engine::Settings::instance();
    for (int n = 1; n <= 3; ++n) {
        writeBytes(file(), "broken " + std::to_string(n));
        s.open(dir);
        s.reset();
    }
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(bytesOf(dir + "settings.json.bad-" + std::to_string(n)), "broken " + std::to_string(n));
    }
}

} // namespace
