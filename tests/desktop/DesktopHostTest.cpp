// The desktop host's work on the game's messages: web links handed to the grown-up's question,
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

// The link goes into the JSON text unescaped, so it must hold no quote or backslash.
std::string moreApp(const std::string& link)
{
    return "{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":\"" + link + "\"}}";
}
const char* const kSavePhoto = "{\"calling_method_name\":\"savePhoto\"}";

class DesktopHostTest : public ::testing::Test {
protected:
    // The actions capture this fixture, so the host must not outlive the test. With scripted true,
    // askGrownUp stays unset and asked_ can only remain empty.
    DesktopHost makeHost(bool scripted = false)
    {
        DesktopHost::Actions a;
        if (!scripted) a.askGrownUp = [this](const std::string& link) { asked_.push_back(link); };
        a.picturesDir = [this] { return scratch_ / "Pictures"; };
        // The clock stands still, so two saves in one test see the same time and their names must
        // differ by something else.
        a.clock = [] { return std::time_t(1797990918); };
        // ScratchDirectory::path() has no trailing separator, so it is added here.
        return DesktopHost(scratch_.path() + "/", a);
    }
    void writePhoto(const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the host is told to save. A second call replaces the earlier photo.
        std::ofstream(scratch_ / DesktopHost::kGalleryImage, std::ios::binary) << bytes;
    }

    ScratchDirectory scratch_;
    std::vector<std::string> asked_;
};

TEST_F(DesktopHostTest, HandsOnlyWebLinksToTheGrownUpsQuestion)
{
    struct Case {
        const char* what;
        bool scripted;
        std::string link;
        bool asked;
    };
    const Case cases[] = {
        {"a web link", false, "https://example.com/more", true},
        {"not a web link: nobody is even asked", false, "file:///etc/passwd", false},
        {"an empty link", false, "", false},
        {"a scripted run only prints it", true, "https://example.com/more", false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so links recorded by the case before must go first.
        asked_.clear();
        DesktopHost host = makeHost(c.scripted);
        host.receive(moreApp(c.link));
        // receive() may only queue the work; the link may reach asked_ no sooner than
        // runPending().
        EXPECT_TRUE(asked_.empty()) << c.what << ": nothing happens inside the request";
        host.runPending();
        EXPECT_EQ(asked_, c.asked ? std::vector<std::string>{c.link} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(host.pending(), 0u) << c.what;
    }
}

TEST_F(DesktopHostTest, CopiesTheSavedPhotoIntoThePicturesFolderEachTimeUnderANewName)
{
    DesktopHost host = makeHost();
    writePhoto("first");
    host.receive(kSavePhoto);
    // Still empty, as the copy waits for runPending().
    EXPECT_EQ(host.lastSavedPhoto(), "");
    host.runPending();
    const std::string first = host.lastSavedPhoto();
    ASSERT_NE(first, "");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind(scratch_ / "Pictures/Pebblebrook-", 0), 0u) << first;

    // This overwrites the same gallery image, so finding "first" in the earlier copy below proves
    // it is a separate file.
    writePhoto("second");
    host.receive(kSavePhoto);
    host.runPending();
    const std::string second = host.lastSavedPhoto();
    EXPECT_NE(second, first);
    std::stringstream a, b;
    // A file that cannot be opened leaves the text empty, which fails the comparisons below.
    a << std::ifstream(first).rdbuf();
    b << std::ifstream(second).rdbuf();
    EXPECT_EQ(a.str(), "first");
    EXPECT_EQ(b.str(), "second");
}

TEST_F(DesktopHostTest, IgnoresMessagesItHasNoWorkForAndTextThatIsNoMessage)
{
    DesktopHost host = makeHost();
    const char* const ignored[] = {
        "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}",
        "{\"calling_method_name\":\"loadAdMobInterstitial\"}",
        "{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":42}}",
        "{\"calling_method_name\":7}",
        "not json at all",
        "",
    };
    // An exception thrown from receive() would fail the test too.
    for (const char* text : ignored) host.receive(text);
    // Only the link with a number for a link was queued, and it is not a web link.
    host.runPending();
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(host.lastSavedPhoto(), "");
}

} // namespace
