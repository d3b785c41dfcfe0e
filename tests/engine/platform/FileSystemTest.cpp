/*
 * Exercises the FileSystem singleton against real files: joining paths, reading files and assets,
 * and replacing a file atomically. The instance outlives a single test, so the fixture remembers
 * its asset root and writable path, points it at a fresh temporary directory, and puts both back
 * afterwards. A write observer appends the relative path and size of reported writes to a list,
 * which the write tests compare in order. Expected contents are read back from disk, and the
 * failure test also counts the log lines.
 */
#include "platform/FileSystem.h"

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using engine::FileSystem;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before anything is changed, since the calls below overwrite the values that
        // TearDown has to restore.
        savedRoot = fs().assetRoot();
        savedWritable = fs().writablePath();
        fs().setWritablePath(dir.path());
        fs().setWriteObserver(
            [this](const std::string& path, std::size_t bytes) { written.emplace_back(path, bytes); });
    }
    void TearDown() override
    {
        // The observer captured this fixture, so it must be gone before the fixture is destroyed;
        // a later write would otherwise append to a dead vector.
        fs().setWriteObserver({});
        // A null source brings back reading from the folder under the asset root.
        fs().setAssetSource(nullptr);
        fs().setAssetRoot(savedRoot);
        fs().setWritablePath(savedWritable);
    }
    static FileSystem& fs() { return FileSystem::instance(); }

    // Destroyed only after TearDown has run, so the directory still exists while the singleton is
    // moved off it.
    TempDir dir;
    std::string savedRoot, savedWritable;
    std::vector<std::pair<std::string, std::size_t>> written;
};

TEST_F(FileSystemTest, PathsJoinAndTheWritableDirectoryIsCreated)
{
    fs().setAssetRoot("assets/");
    EXPECT_EQ(fs().assetLocation("MainMenu/sky.png"), "assets/MainMenu/sky.png");
    fs().setAssetRoot("assets");
    EXPECT_EQ(fs().assetLocation("Sounds/bg.mp3"), "assets/Sounds/bg.mp3");
    // The root is itself a separator, so none is added: "/" and "a.png" give "/a.png", not
    // "//a.png".
    fs().setAssetRoot("/");
    EXPECT_EQ(fs().assetLocation("a.png"), "/a.png");

    // None of the three levels exists yet; taking the path has to create them all.
    const std::string nested = dir / "a/b/c";
    fs().setWritablePath(nested);
    EXPECT_EQ(fs().writablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    fs().setWritablePath(nested + "/");
    EXPECT_EQ(fs().writablePath(), nested + "/") << "one separator, not two";
}

TEST_F(FileSystemTest, TemporariesOfSavesThatWereCutOffAreRemovedWhenTheDirectoryIsTaken)
{
    // A pid far above the kernel's limit belongs to no process.
    const std::string abandoned = dir / "settings.json.tmp-999999999";
    const std::string mine = dir / ("picture1.png.tmp-" + std::to_string(::getpid()));
    const std::string lookalike = dir / "notes.tmp-later";
    // These are made after SetUp has already taken the directory, so the clean-up has not yet seen
    // them.
    for (const std::string& path : {abandoned, mine, lookalike}) std::ofstream(path) << "half";
    std::ofstream(dir / "settings.json") << "{}";

    // The same path as before: taking it again must still sweep the directory, not return early
    // because nothing changed.
    fs().setWritablePath(dir.path());
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(mine)) << "a save of this process may be under way";
    EXPECT_TRUE(std::filesystem::exists(lookalike)) << "only names ending in a process number";
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
}

TEST_F(FileSystemTest, ReadFileGivesTheWholeFileOrNothing)
{
    // The length is passed because the text holds a zero byte; without it the string would end
    // after "PNG". The ten bytes also include 0x01 and 0xff, which a text conversion could alter.
    const std::string binary("PNG\0\x01\xff end", 10);
    std::ofstream(dir / "data.bin", std::ios::binary) << binary;
    std::ofstream(dir / "empty", std::ios::binary);
    std::filesystem::create_directory(dir / "folder");

    EXPECT_EQ(FileSystem::readFile(dir / "data.bin"), bytesOf(binary));
    // An empty file is a successful read of no bytes, which callers can tell from the nullopt of a
    // failed one.
    EXPECT_EQ(FileSystem::readFile(dir / "empty"), std::vector<uint8_t>{});
    EXPECT_EQ(FileSystem::readFile(dir / "missing"), std::nullopt);
    // On Linux a directory can be opened for reading and only the read itself fails, so a
    // successful open does not prove there is a file.
    EXPECT_EQ(FileSystem::readFile(dir / "folder"), std::nullopt);
}

TEST_F(FileSystemTest, AssetsComeFromTheFolderUntilAnotherSourceTakesItsPlace)
{
    // A source that knows one asset, by its own name.
    struct OneAsset : engine::AssetSource {
        std::optional<std::vector<uint8_t>> read(const std::string& path) const override
        {
            if (path != "MainMenu/bg.png") return std::nullopt;
            return bytesOf("from the app");
        }
        bool exists(const std::string& path) const override { return path == "MainMenu/bg.png"; }
        // Gives the name back without the asset root in front, which lets the location check below
        // tell this source from the folder.
        std::string location(const std::string& path) const override { return path; }
        std::string describe() const override { return "the app's assets"; }
    };
    std::filesystem::create_directories(dir / "assets/MainMenu");
    // Folder and source both know this name but hold different text, so the bytes read show which
    // of them answered.
    std::ofstream(dir / "assets/MainMenu/bg.png", std::ios::binary) << "from the folder";
    std::filesystem::create_directory(dir / "assets/Sounds");

    fs().setAssetRoot("");
    EXPECT_FALSE(fs().hasAssets()) << "no root, no source: nothing to tell a missing asset by";
    fs().setAssetRoot(dir / "assets");
    EXPECT_TRUE(fs().hasAssets());
    EXPECT_EQ(fs().readAsset("MainMenu/bg.png"), bytesOf("from the folder"));
    EXPECT_TRUE(fs().assetExists("MainMenu/bg.png"));
    EXPECT_FALSE(fs().assetExists("Sounds")) << "a folder is not an asset";
    EXPECT_EQ(fs().readAsset("MainMenu/missing.png"), std::nullopt);
    EXPECT_EQ(fs().assetLocation("Sounds/bg.mp3"), dir / "assets/Sounds/bg.mp3");

    // Ownership passes to the file system; the object lives until another source or null replaces
    // it.
    fs().setAssetSource(std::make_unique<OneAsset>());
    EXPECT_EQ(fs().readAsset("MainMenu/bg.png"), bytesOf("from the app"));
    EXPECT_FALSE(fs().assetExists("Sounds/bg.mp3"));
    EXPECT_EQ(fs().assetLocation("Sounds/bg.mp3"), "Sounds/bg.mp3");
    EXPECT_EQ(fs().assets().describe(), "the app's assets");
    fs().setAssetRoot(dir / "elsewhere");
    EXPECT_EQ(fs().readAsset("MainMenu/bg.png"), bytesOf("from the app")) << "a new root does not replace the source";

    fs().setAssetSource(nullptr);
    // The root was moved to "elsewhere" while the source was in place, so it has to be set back
    // before the folder can answer.
    fs().setAssetRoot(dir / "assets");
    EXPECT_EQ(fs().readAsset("MainMenu/bg.png"), bytesOf("from the folder"));
}

TEST_F(FileSystemTest, AtomicWriteReplacesTheFileAndReportsItRelative)
{
    const std::string big(100000, 'x');
    const std::string target = dir / "picture1.png";
    ASSERT_TRUE(fs().writeFileAtomically(target, "first", 5));
    ASSERT_TRUE(fs().writeFileAtomically(target, big.data(), big.size()));
    EXPECT_EQ(FileSystem::readFile(target), bytesOf(big));

    std::filesystem::create_directory(dir / "sub");
    // Writing no bytes is still a success: it creates the file and is reported with size 0.
    ASSERT_TRUE(fs().writeFileAtomically(dir / "sub/GalleryImageName.png", "", 0));

    // clang-format off
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"picture1.png", 5}, {"picture1.png", big.size()}, {"sub/GalleryImageName.png", 0}};
    EXPECT_EQ(written, expected);
    // The iterator does not descend, so the image inside "sub" is not counted: picture1.png and
    // "sub" make 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << "only the file and the folder; no temporaries";

    // A file outside the writable directory is written but not reported.
    TempDir other;
    ASSERT_TRUE(fs().writeFileAtomically(other / "elsewhere", "x", 1));
    EXPECT_EQ(written.size(), 3u);
}

TEST_F(FileSystemTest, FailedWriteKeepsTheEarlierFileAndLeavesNoTemporary)
{
    const std::string target = dir / "picture1.png";
    // Has to match the name the writer builds for its temporary, or the directory placed there
    // below would not be in its way.
    const std::string temporary = target + ".tmp-" + std::to_string(::getpid());
    ASSERT_TRUE(fs().writeFileAtomically(target, "earlier", 7));
    // The write that set up the earlier file was reported too; it is dropped so that an empty list
    // later means the failing write reported nothing.
    written.clear();
    const std::string big(4096, 'y');

    struct rlimit savedLimit {};
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    // Each case puts an obstacle in place with make, tries one write to path, and clears the
    // obstacle with undo. The two cases whose path is not the target still check that the target
    // is left alone.
    const struct {
        const char* name;
        std::string path;
        std::function<void()> make, undo;
    } cases[] = {
        {"missing directory", dir / "gone/picture1.png", [] {}, [] {}},
        {"directory at the temporary's name", target,
         [&] { std::filesystem::create_directories(temporary + "/inside"); },
         [&] { std::filesystem::remove_all(temporary); }},
        {"directory at the target", dir / "folder",
         [&] { std::filesystem::create_directories(dir / "folder/inside"); },
         [&] { std::filesystem::remove_all(dir / "folder"); }},
        {"disk full part way", target,
         [&] {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process. With
             // the signal ignored, the write call returns an error instead.
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = savedLimit;
             // 100 of the 4096 bytes fit, so the write fails after it has begun. Only the soft
             // limit is lowered, so undo can raise it again without privileges.
             small.rlim_cur = 100;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &savedLimit);
             // Comes after the limit is lifted; in the other order a write in between could still
             // end the process.
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        bool ok;
        int logged;
        {
            LogCapture log;
            ok = fs().writeFileAtomically(c.path, big.data(), big.size());
            logged = log.count("file:");
        }
        // Undone before the checks, because the size limit holds for the whole process, test
        // output files included.
        c.undo();
        EXPECT_FALSE(ok);
        // Exactly one line: a failure is neither silent nor logged again at a second level.
        EXPECT_EQ(logged, 1);
        EXPECT_EQ(FileSystem::readFile(target), bytesOf("earlier"));
        EXPECT_FALSE(std::filesystem::exists(c.path + ".tmp-" + std::to_string(::getpid()))) << "temporary left behind";
        EXPECT_TRUE(written.empty()) << "a failed write is not reported as written";
    }
}

} // namespace
