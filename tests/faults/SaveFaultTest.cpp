// Saves on a full or read-only disk: the setting or the photo is not saved, the game says so
// (a false result, a log line, no "saved" box and nothing for the host to copy), the earlier
// file stays exactly as it was, and once the disk is healthy the next save goes through.
#include "faults/ConstrainedDisk.h"
#include "support/GameHarness.h"

#include "SavePhotoScene.h"

#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

enum class DiskFault { Full, ReadOnly };

struct DiskFaultCase {
    const char* label;
    DiskFault fault;
    bool mount; // a real small filesystem; false: the fallback that works everywhere
};

const DiskFaultCase kFaults[] = {
    {"FullTmpfs", DiskFault::Full, true},
    {"ReadOnlyTmpfs", DiskFault::ReadOnly, true},
    {"FullFileSizeLimit", DiskFault::Full, false},
    {"ReadOnlyTemporariesBlocked", DiskFault::ReadOnly, false},
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Regular files left in the directory: a failed save leaves no half-written temporary behind.
std::set<std::string> filesIn(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    names.erase("filler.bin");
    return names;
}

// Test names and failure lines show the case's label.
void PrintTo(const DiskFaultCase& c, std::ostream* os) { *os << c.label; }

class SaveOnBadDisk : public ::testing::TestWithParam<DiskFaultCase> {
protected:
    void SetUp() override
    {
        engine::MessageBox::setObserver([this](const std::string& text, const std::string&) { boxes.push_back(text); });
        if (GetParam().mount && !disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
        game.start();
        ASSERT_TRUE(game.finishEntrance());
    }
    void TearDown() override { engine::MessageBox::setObserver({}); }

    void breakDisk()
    {
        if (GetParam().fault == DiskFault::Full) {
            disk.fill();
        } else {
            disk.makeReadOnly();
        }
    }

    bool logHas(const std::string& prefix) const { return !game.logLinesStartingWith(prefix).empty(); }

    pbtest::GameHarness game;
    // Declared after the game: unmounted before the game's directory is removed.
    faults::ConstrainedDisk disk{game.writableDir(), {"settings.json", SavePhotoScene::kGalleryFile}, GetParam().mount};
    std::vector<std::string> boxes;
};

TEST_P(SaveOnBadDisk, ASettingIsNotSavedAndTheEarlierFileStays)
{
    engine::Settings& settings = engine::Settings::instance();
    const std::string file = game.writableDir() + "settings.json";
    ASSERT_TRUE(settings.setInt("adData", 50)) << disk.how();
    const std::string before = bytesOf(file);
    const auto filesBefore = filesIn(game.writableDir());

    breakDisk();
    EXPECT_FALSE(settings.setBool("isSoundMute", true)) << disk.how();
    EXPECT_TRUE(logHas("settings: could not save isSoundMute=true")) << disk.how();
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(filesIn(game.writableDir()), filesBefore);
    EXPECT_TRUE(settings.getBool("isSoundMute")) << "the game plays on with the value it was given";

    // A restart while the disk is still bad reads the last saved values.
    settings.open(game.writableDir());
    EXPECT_EQ(settings.getInt("adData"), 50);
    EXPECT_FALSE(settings.getBool("isSoundMute"));
    EXPECT_TRUE(std::filesystem::exists(file));

    disk.heal();
    ASSERT_TRUE(settings.setBool("isSoundMute", true));
    settings.open(game.writableDir());
    EXPECT_EQ(settings.getInt("adData"), 50);
    EXPECT_TRUE(settings.getBool("isSoundMute"));
}

TEST_P(SaveOnBadDisk, APhotoIsNotSavedNotSentAndTheEarlierOneStays)
{
    std::filesystem::copy_file(PB_SOURCE_DIR "/scripts/play/fixtures/picture1.png",
                               game.writableDir() + SavePhotoScene::kPhotoFile);
    ASSERT_TRUE(game.showScene(SavePhotoScene::scene(nullptr)));
    const std::string gallery = game.writableDir() + SavePhotoScene::kGalleryFile;
    ASSERT_TRUE(game.tapNode("saveButton"));
    ASSERT_EQ(game.hostMessagesNamed("savePhoto").size(), 1u) << disk.how();
    const std::string before = bytesOf(gallery);
    ASSERT_FALSE(before.empty());
    const auto filesBefore = filesIn(game.writableDir());

    breakDisk();
    boxes.clear();
    ASSERT_TRUE(game.tapNode("saveButton"));
    EXPECT_EQ(game.hostMessagesNamed("savePhoto").size(), 1u) << "no copy asked of a picture not saved";
    EXPECT_EQ(boxes, std::vector<std::string>{SavePhotoScene::kNotSavedText});
    EXPECT_TRUE(logHas("photo: GalleryImageName.png could not be written"));
    EXPECT_EQ(bytesOf(gallery), before);
    EXPECT_EQ(filesIn(game.writableDir()), filesBefore);

    disk.heal();
    ASSERT_TRUE(game.tapNode("saveButton"));
    EXPECT_EQ(game.hostMessagesNamed("savePhoto").size(), 2u);
    EXPECT_EQ(boxes.back(), SavePhotoScene::kSavedText);
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveOnBadDisk, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<DiskFaultCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
