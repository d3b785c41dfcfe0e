// Where a runner looks for its assets when none are given: installed beside the program, or,
// for the build's own programs, the build's pack; never the build's pack for a program
// installed elsewhere.
#include "runner/AssetRoot.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

std::string real(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

void makeDirs(const std::string& root, const std::string& relative)
{
    std::string path = root.back() == '/' ? root.substr(0, root.size() - 1) : root;
    size_t start = 0;
    while (start < relative.size()) {
        const size_t slash = relative.find('/', start);
        path += "/" + relative.substr(start, slash - start);
        ::mkdir(path.c_str(), 0755);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

TEST(AssetRoot, InstalledPackBesideTheProgramWinsAndAMovedPrefixStillFindsIt)
{
    runner::TemporaryDirectory prefix("asset-root");
    makeDirs(prefix.path(), "bin");
    makeDirs(prefix.path(), "share/pebblebrook/assets");
    EXPECT_EQ(runner::defaultAssetRoot(prefix.path() + "bin"), real(prefix.path() + "share/pebblebrook/assets"));
    // A link to the bin folder from elsewhere resolves to the same pack.
    runner::TemporaryDirectory elsewhere("asset-root-link");
    const std::string link = elsewhere.path() + "bin";
    ASSERT_EQ(::symlink((prefix.path() + "bin").c_str(), link.c_str()), 0);
    EXPECT_EQ(runner::defaultAssetRoot(link), real(prefix.path() + "share/pebblebrook/assets"));
}

TEST(AssetRoot, ProgramsOfTheBuildUseTheBuildsPackAndInstalledOnesNever)
{
    EXPECT_EQ(runner::defaultAssetRoot(runner::programDirectory()), PB_ASSET_DIR)
        << "this test program lies in the build's bin folder";
    EXPECT_EQ(runner::defaultAssetRoot(""), PB_ASSET_DIR) << "the program's folder unknown";

    // Installed without its pack: the missing installed path, so the runner says so.
    runner::TemporaryDirectory prefix("asset-root-bare");
    makeDirs(prefix.path(), "bin");
    const std::string root = runner::defaultAssetRoot(prefix.path() + "bin");
    EXPECT_NE(root, PB_ASSET_DIR);
    EXPECT_NE(root.find("share/pebblebrook/assets"), std::string::npos) << root;
}

} // namespace
