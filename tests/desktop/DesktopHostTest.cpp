// The desktop host's work on the game's messages: links only after a grown-up says yes,
// photos copied to the pictures folder, and nothing done inside the game's own request.
#include "DesktopHost.h"

#include "DesktopTestDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

using desktop::DesktopHost;
using desktoptest::ScratchDirectory;

namespace {

std::string moreApp(const std::string& link)
{
    return "{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":\"" + link + "\"}}";
}
const char* const kSavePhoto = "{\"calling_method_name\":\"savePhoto\"}";

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHost makeHost(bool grownUpSaysYes, bool scripted = false)
    {
        DesktopHost::Actions a;
        if (!scripted) {
            a.confirmLink = [this, grownUpSaysYes](const std::string& link) {
                asked_.push_back(link);
                return grownUpSaysYes;
            };
        }
        a.openLink = [this](const std::string& link) {
            opened_.push_back(link);
            return true;
        };
        a.picturesDir = [this] { return scratch_ / "Pictures"; };
        a.clock = [] { return std::time_t(1797990918); };
        return DesktopHost(scratch_.path() + "/", a);
    }
    void writePhoto(const std::string& bytes)
    {
        std::ofstream(scratch_ / DesktopHost::kGalleryImage, std::ios::binary) << bytes;
    }

    ScratchDirectory scratch_;
    std::vector<std::string> asked_;
    std::vector<std::string> opened_;
};

TEST_F(DesktopHostTest, OpensALinkOnlyWhenAGrownUpConfirmsIt)
{
    struct Case {
        const char* what;
        bool yes;
        bool scripted;
        std::string link;
        int asked;
        int opened;
    };
    const Case cases[] = {
        {"confirmed", true, false, "https://example.com/more", 1, 1},
        {"declined", false, false, "https://example.com/more", 1, 0},
        {"not a web link: nobody is even asked", true, false, "file:///etc/passwd", 0, 0},
        {"an empty link", true, false, "", 0, 0},
        {"a scripted run only prints it", true, true, "https://example.com/more", 0, 0},
    };
    for (const Case& c : cases) {
        asked_.clear();
        opened_.clear();
        DesktopHost host = makeHost(c.yes, c.scripted);
        host.receive(moreApp(c.link));
        EXPECT_TRUE(asked_.empty() && opened_.empty()) << c.what << ": nothing happens inside the request";
        host.runPending();
        EXPECT_EQ(static_cast<int>(asked_.size()), c.asked) << c.what;
        EXPECT_EQ(static_cast<int>(opened_.size()), c.opened) << c.what;
        if (c.opened) {
            EXPECT_EQ(opened_[0], c.link) << c.what;
        }
        EXPECT_EQ(host.linksOpened(), c.opened) << c.what;
        EXPECT_EQ(host.pending(), 0u) << c.what;
    }
}

TEST_F(DesktopHostTest, CopiesTheSavedPhotoIntoThePicturesFolderEachTimeUnderANewName)
{
    DesktopHost host = makeHost(false);
    writePhoto("first");
    host.receive(kSavePhoto);
    EXPECT_EQ(host.lastSavedPhoto(), "");
    host.runPending();
    const std::string first = host.lastSavedPhoto();
    ASSERT_NE(first, "");
    EXPECT_EQ(first.rfind(scratch_ / "Pictures/Pebblebrook-", 0), 0u) << first;

    writePhoto("second");
    host.receive(kSavePhoto);
    host.runPending();
    const std::string second = host.lastSavedPhoto();
    EXPECT_NE(second, first);
    std::stringstream a, b;
    a << std::ifstream(first).rdbuf();
    b << std::ifstream(second).rdbuf();
    EXPECT_EQ(a.str(), "first");
    EXPECT_EQ(b.str(), "second");
}

TEST_F(DesktopHostTest, IgnoresMessagesItHasNoWorkForAndTextThatIsNoMessage)
{
    DesktopHost host = makeHost(true);
    const char* const ignored[] = {
        "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}",
        "{\"calling_method_name\":\"loadAdMobInterstitial\"}",
        "{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":42}}",
        "{\"calling_method_name\":7}",
        "not json at all",
        "",
    };
    for (const char* text : ignored) host.receive(text);
    // Only the link with a number for a link was queued, and it is not a web link.
    host.runPending();
    EXPECT_TRUE(asked_.empty());
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(host.lastSavedPhoto(), "");
}

} // namespace
