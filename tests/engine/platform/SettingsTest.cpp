/*
 * Exercises the Settings store through real settings.json files: types across restarts, damaged or
 * unreadable files, failed saves, and use without a file. The store is a singleton, so the fixture
 * resets it around each test, and a reset followed by an open on the same directory plays the part
 * of a new run. Setters return whether the value reached the file, while getters answer from
 * memory or with the given default. LogCapture counts the lines that start with "settings:" to
 * show that trouble is reported.
 */
#include "platform/Settings.h"
#include "platform/FileSystem.h"

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::FileSystem;
using engine::Settings;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Reads bytes unchanged; a file that is missing or empty gives an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The unnamed stream is closed at the end of the statement, so the file is complete before the
// store opens it. Earlier contents are replaced.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the list comparable with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is empty if the directory could not be made. Opening the store on an empty path
        // means running without a file, so the test stops here.
        ASSERT_FALSE(dir.path().empty());
        Settings::instance().reset();
    }
    void TearDown() override { Settings::instance().reset(); }

    // Closes and opens the store again, as a new run of the game would.
    Settings& restart()
    {
        Settings::instance().reset();
        Settings::instance().open(dir.path());
        return Settings::instance();
    }

    // Removed only after TearDown has reset the store, so the directory outlives the store's use
    // of it.
    TempDir dir;
};

TEST_F(SettingsTest, ValuesSurviveARestartWithTheirTypes)
{
    Settings& s = restart();
    EXPECT_FALSE(s.getBool("firstLaunchDone"));
    EXPECT_TRUE(s.getBool("firstLaunchDone", true));
    EXPECT_EQ(s.getInt("adData", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "reading writes nothing";

    EXPECT_TRUE(s.setBool("firstLaunchDone", true));
    EXPECT_TRUE(s.setBool("isSoundMute", false));
    EXPECT_TRUE(s.setInt("adData", 50));
    // Both ends of the int range have to survive being written as text and parsed again.
    EXPECT_TRUE(s.setInt("low", INT_MIN));
    EXPECT_TRUE(s.setInt("high", INT_MAX));
    EXPECT_TRUE(s.setInt("adData", 12)); // the latest value wins

    Settings& again = restart();
    EXPECT_TRUE(again.getBool("firstLaunchDone"));
    // The default is true here, so false can only come from the file; a lost value would show.
    EXPECT_FALSE(again.getBool("isSoundMute", true));
    EXPECT_EQ(again.getInt("adData"), 12);
    EXPECT_EQ(again.getInt("low"), INT_MIN);
    EXPECT_EQ(again.getInt("high"), INT_MAX);
    // A bool stays a bool in the file, and reads across types convert.
    const std::string text = readText(dir / "settings.json");
    // Checked in the text because a stored 1 would also read back as true through getBool.
    EXPECT_NE(text.find("\"firstLaunchDone\": true"), std::string::npos) << text;
    EXPECT_NE(text.find("\"adData\": 12"), std::string::npos) << text;
    // Conversion goes both ways: true reads as 1, and the non-zero 12 reads as true.
    EXPECT_EQ(again.getInt("firstLaunchDone"), 1);
    EXPECT_TRUE(again.getBool("adData"));
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"}) << "no temporaries";
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsUsed)
{
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {
        {"garbage", "\x01\x02 not settings at all"},
        {"truncated", "{\n  \"adData\": 50,\n  \"isSoundMute\": tr"},
        {"empty", ""},
        {"not an object", "[true, 50]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so the damaged file is set aside under number 1 every
        // time. The restart helper is not used because it opens the fixture's own directory.
        TempDir fresh;
        writeText(fresh / "settings.json", c.contents);
        // In place before the open, since damage is found and logged while loading.
        LogCapture log;
        Settings::instance().reset();
        Settings::instance().open(fresh.path());
        Settings& s = Settings::instance();
        EXPECT_FALSE(s.getBool("isSoundMute"));
        // In the truncated case adData is complete before the cut, yet -1 is expected: a file that
        // does not parse is dropped whole, not used up to the damage.
        EXPECT_EQ(s.getInt("adData", -1), -1);
        EXPECT_GE(log.count("settings:"), 1);
        EXPECT_EQ(readText(fresh / "settings.json.bad-1"), c.contents);
        // The file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(std::filesystem::exists(fresh / "settings.json"));

        // The game goes on and saves afresh.
        EXPECT_TRUE(s.setInt("adData", 3));
        Settings::instance().reset();
        Settings::instance().open(fresh.path());
        EXPECT_EQ(Settings::instance().getInt("adData"), 3);
    }
}

TEST_F(SettingsTest, AnOlderKeptAsideCopyIsNeverReplaced)
{
    // Number 1 is taken beforehand, so the two damaged files must go to the next free numbers, 2
    // and 3.
    writeText(dir / "settings.json.bad-1", "first damage");
    writeText(dir / "settings.json", "second damage");
    restart();
    // The restart above moved settings.json away, so this creates a new file and does not touch
    // the copy kept as number 2.
    writeText(dir / "settings.json", "third damage");
    restart();
    EXPECT_EQ(readText(dir / "settings.json.bad-1"), "first damage");
    EXPECT_EQ(readText(dir / "settings.json.bad-2"), "second damage");
    EXPECT_EQ(readText(dir / "settings.json.bad-3"), "third damage");
}

TEST_F(SettingsTest, UnreadableFileIsKeptAside)
{
    // A directory where the file should be cannot be read by anyone, root included.
    std::filesystem::create_directory(dir / "settings.json");
    LogCapture log;
    Settings& s = restart();
    EXPECT_GE(log.count("settings:"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json.bad-1"));
    // With the directory renamed out of the way, a save can create a regular file at that name.
    EXPECT_TRUE(s.setBool("isMuteOnOff", true));
    EXPECT_TRUE(restart().getBool("isMuteOnOff"));
}

TEST_F(SettingsTest, MembersOfAnotherTypeAreIgnoredAndTheRestKept)
{
    writeText(dir / "settings.json",
              R"({"isSoundMute": true, "name": "x", "ratio": 2.5, "huge": 9999999999, "adData": 50})");
    LogCapture log;
    Settings& s = restart();
    EXPECT_TRUE(s.getBool("isSoundMute"));
    EXPECT_EQ(s.getInt("adData"), 50);
    // A fraction is refused, not cut to 2.
    EXPECT_EQ(s.getInt("ratio", -1), -1);
    // 9999999999 is beyond a 32-bit int, whose largest value is 2147483647; it is refused, not
    // wrapped or clamped.
    EXPECT_EQ(s.getInt("huge", -1), -1);
    // One line for each refused member: name, ratio and huge.
    EXPECT_EQ(log.count("settings:"), 3);
    // The file parses as an object, so refused members are no reason to set it aside.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad-1"));
}

// Ways of making the next save fail; each undoes itself when the save has been tried.
enum class WriteFailure { ReadOnlyDirectory, DirectoryAtTemporary, DiskFullPartWay };

// Runs the same test once for each WriteFailure. The test calls make just before the save that
// must fail and undo right after it; both switch on the same parameter, so a new way needs a
// branch in each.
class SettingsWriteFailureTest : public SettingsTest, public ::testing::WithParamInterface<WriteFailure> {
protected:
    void make()
    {
        switch (GetParam()) {
        case WriteFailure::ReadOnlyDirectory:
            ::chmod(dir.path().c_str(), 0555);
            break;
        case WriteFailure::DirectoryAtTemporary:
            // The inner directory keeps the obstacle from being empty, so a plain remove cannot
            // clear it before the save.
            std::filesystem::create_directories(dir / temporary() + "/x");
            break;
        case WriteFailure::DiskFullPartWay: {
            ::getrlimit(RLIMIT_FSIZE, &savedLimit);
            // Ignored before the limit is set: the default action of SIGXFSZ would end the test
            // process, where an ignored one makes the write return an error.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = savedLimit;
            small.rlim_cur = 16; // the file so far is longer than this
            ::setrlimit(RLIMIT_FSIZE, &small);
            break;
        }
        }
    }
    void undo()
    {
        switch (GetParam()) {
        case WriteFailure::ReadOnlyDirectory:
            ::chmod(dir.path().c_str(), 0755);
            break;
        case WriteFailure::DirectoryAtTemporary:
            std::filesystem::remove_all(dir / temporary());
            break;
        case WriteFailure::DiskFullPartWay:
            ::setrlimit(RLIMIT_FSIZE, &savedLimit);
            std::signal(SIGXFSZ, SIG_DFL);
            break;
        }
    }
    // Must be the name the store itself uses for its temporary, process number included, or the
    // obstacle would not be in the way.
    static std::string temporary() { return "settings.json.tmp-" + std::to_string(::getpid()); }

    // Filled by make in the disk-full case only; undo hands it back to the system, so it must not
    // run without make in that case.
    struct rlimit savedLimit {};
};

TEST_P(SettingsWriteFailureTest, PreviousFileStaysIntact)
{
    // Root may write to a directory of mode 0555, so the save would succeed and the test would
    // fail for no reason.
    if (GetParam() == WriteFailure::ReadOnlyDirectory && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    Settings& s = restart();
    std::vector<std::pair<std::string, std::string>> seen;
    s.setObserver([&](const std::string& k, const std::string& v) { seen.emplace_back(k, v); });
    ASSERT_TRUE(s.setBool("isSoundMute", true));
    ASSERT_TRUE(s.setInt("adData", 50));
    // Taken after two good saves; the failing save must leave exactly these bytes.
    const std::string before = readText(dir / "settings.json");

    make();
    bool saved;
    int logged;
    {
        LogCapture log;
        saved = s.setInt("adData", 12);
        logged = log.count("settings:");
    }
    // Undone before the checks, or the directory standing at the temporary's name would appear in
    // the listing below.
    undo();
    EXPECT_FALSE(saved);
    EXPECT_GE(logged, 1);
    EXPECT_EQ(readText(dir / "settings.json"), before);
    EXPECT_EQ(s.getInt("adData"), 12) << "the run goes on with the new value";
    // Two good saves and the failed one: the observer hears of a new value even when it could not
    // be written.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], std::make_pair(std::string("adData"), std::string("12")));
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"}) << "left behind";

    // Once the cause is gone the next save holds everything.
    EXPECT_TRUE(s.setBool("isMuteOnOff", true));
    Settings& again = restart();
    EXPECT_EQ(again.getInt("adData"), 12);
    EXPECT_TRUE(again.getBool("isMuteOnOff"));
    EXPECT_TRUE(again.getBool("isSoundMute"));
}

std::string failureName(const ::testing::TestParamInfo<WriteFailure>& info)
{
    // Indexed by the enum's value, so the order must match WriteFailure and a new enumerator needs
    // a name here. Test names may hold only letters, digits and underscores, and must differ.
    static const char* const names[] = {"ReadOnlyDirectory", "DirectoryAtTemporary", "DiskFullPartWay"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsWriteFailureTest,
                         ::testing::Values(WriteFailure::ReadOnlyDirectory, WriteFailure::DirectoryAtTemporary,
                                           WriteFailure::DiskFullPartWay),
                         failureName);

TEST_F(SettingsTest, WithoutAFileValuesAreKeptInMemoryAndReportedUnsaved)
{
    // Both ways of having no file must behave alike: a store that was never opened, and one opened
    // with an empty directory.
    for (const bool openedEmpty : {false, true}) {
        SCOPED_TRACE(openedEmpty ? "opened with no directory" : "never opened");
        Settings::instance().reset();
        LogCapture log;
        if (openedEmpty) Settings::instance().open("");
        // False says the value was not saved, but it is kept: the next line reads it back.
        EXPECT_FALSE(Settings::instance().setInt("scaleY", 4));
        EXPECT_EQ(Settings::instance().getInt("scaleY"), 4);
        EXPECT_GE(log.count("settings:"), 1);
        // An empty directory joined to the file name would give a relative path, and the file
        // would land wherever the tests are run.
        EXPECT_FALSE(std::filesystem::exists("settings.json")) << "nothing in the working directory";
    }
}

} // namespace
