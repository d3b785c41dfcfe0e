// The desktop host's parts: the command line, the XDG folders, the link opener and the photo
// copy, each against the faults that matter (a wrong folder, a link that is more than a link,
// an earlier photo overwritten).
#include "DesktopOptions.h"
#include "LinkOpener.h"
#include "PhotoSaver.h"
#include "XdgDirectories.h"

#include "DesktopTestDirectory.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using desktop::DesktopOptions;
using desktop::LinkOpener;
using desktop::PhotoSaver;
using desktop::XdgDirectories;
using desktoptest::ScratchDirectory;

namespace {

// A file that cannot be opened reads as an empty text, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is closed on return, which matters for the scripts
// below: Linux refuses to execute a file that is still open for writing.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// stat follows symbolic links, so a link whose target is missing counts as absent.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

TEST(DesktopOptions, ReadsTheCommandLine)
{
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int width, height;
        bool fullscreen;
        const char* error; // part of the message
    };
    // The rows mark the accepted range from both ends: 16 and 8192 pass, 15 is refused. An empty
    // value is treated like a missing one. In the failing rows the sizes are fillers that are not
    // compared.
    const Case cases[] = {
        {{}, true, 960, 640, false, ""},
        {{"--size", "1280x720", "--fullscreen"}, true, 1280, 720, true, ""},
        {{"--size", "16x8192"}, true, 16, 8192, false, ""},
        {{"--size", "15x640"}, false, 0, 0, false, "bad size"},
        {{"--size", "960x"}, false, 0, 0, false, "bad size"},
        {{"--size", "-960x640"}, false, 0, 0, false, "bad size"},
        {{"--size", "960x640x2"}, false, 0, 0, false, "bad size"},
        {{"--size"}, false, 0, 0, false, "needs a value"},
        {{"--script", ""}, false, 0, 0, false, "needs a value"},
        {{"--no-such"}, false, 0, 0, false, "unknown option '--no-such'"},
    };
    for (const Case& c : cases) {
        // The program's name takes the first place, as it does in the arguments of main.
        std::vector<const char*> argv = {"pebblebrook"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        DesktopOptions o;
        std::string error;
        const bool ok = DesktopOptions::parse(static_cast<int>(argv.size()), argv.data(), &o, &error);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        ASSERT_EQ(ok, c.ok) << what << ": " << error;
        if (ok) {
            EXPECT_EQ(o.width, c.width) << what;
            EXPECT_EQ(o.height, c.height) << what;
            EXPECT_EQ(o.fullscreen, c.fullscreen) << what;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << what << ": " << error;
        }
    }
    // Fourteen entries, the count passed to parse below; an option added here needs that number
    // raised as well.
    const char* paths[] = {"pebblebrook", "--assets", "a",   "--writable",       "w",   "--script", "s.txt", "--trace",
                           "t.jsonl",     "--shots",  "out", "--repeat-prompts", "off", "--help"};
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(DesktopOptions::parse(14, paths, &o, &error));
    // Joining the five values checks them at once: "a", "w", "s.txt", "t.jsonl" and "out" in this
    // order. A value stored in the wrong field would change the joined text.
    EXPECT_EQ(o.assets + o.writable + o.script + o.trace + o.shots, "aws.txtt.jsonlout");
    EXPECT_EQ(o.sessionConfig("w/").repeatPrompts, false);
    EXPECT_TRUE(o.help);
}

// Stands in for getenv with the same contract: null for a variable that is not set, an empty text
// for one set to nothing. The map is captured by copy, so the returned pointers stay valid as long
// as the function object does.
XdgDirectories::Environment environment(const std::map<std::string, std::string>& vars)
{
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(XdgDirectories, TheGameKeepsItsDataInTheXdgDataDirectory)
{
    struct Case {
        std::map<std::string, std::string> env;
        const char* dir;
    };
    // The result ends in one slash whether or not the variable did. An empty XDG_DATA_HOME counts
    // as unset, and without an absolute path in either variable the answer is empty, not a folder
    // relative to the current one.
    const Case cases[] = {
        {{{"HOME", "/users/kim"}}, "/users/kim/.local/share/pebblebrook/"},
        {{{"HOME", "/users/kim"}, {"XDG_DATA_HOME", "/data/kim/"}}, "/data/kim/pebblebrook/"},
        // A relative XDG_DATA_HOME is invalid by the convention and is ignored.
        {{{"HOME", "/users/kim"}, {"XDG_DATA_HOME", "data"}}, "/users/kim/.local/share/pebblebrook/"},
        {{{"HOME", "/users/kim/"}, {"XDG_DATA_HOME", ""}}, "/users/kim/.local/share/pebblebrook/"},
        {{{"XDG_DATA_HOME", "/data"}}, "/data/pebblebrook/"},
        {{}, ""},
        {{{"HOME", "relative"}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(XdgDirectories::gameDataDir(environment(c.env)), c.dir);
}

TEST(XdgDirectories, PhotosGoToThePicturesFolderTheDesktopNames)
{
    using Answer = std::optional<std::string>;
    // The rows fix the order of sources: the tool's answer, then XDG_PICTURES_DIR, then Pictures
    // below HOME. An answer equal to HOME is passed over, so "/users/kim" with the variable set
    // gives "/srv/pics". An empty optional stands for a tool that gave no answer.
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        Answer tool;
        const char* dir;
    };
    // clang-format off
    const Case cases[] = {
        {"the desktop's answer, line end removed", {{"HOME", "/users/kim"}}, Answer("/users/kim/Bilder\n"), "/users/kim/Bilder"},
        {"the tool answers the home folder when none is set up",
         {{"HOME", "/users/kim"}, {"XDG_PICTURES_DIR", "/srv/pics"}}, Answer("/users/kim\n"), "/srv/pics"},
        {"no tool: the variable", {{"HOME", "/users/kim"}, {"XDG_PICTURES_DIR", "/srv/pics/"}}, Answer(), "/srv/pics"},
        {"a relative answer is no answer", {{"HOME", "/users/kim"}}, Answer("Pictures"), "/users/kim/Pictures"},
        {"nothing set up", {{"HOME", "/users/kim"}}, Answer(), "/users/kim/Pictures"},
        {"no home, no answer", {}, Answer(), ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Answer answer = c.tool;
        EXPECT_EQ(XdgDirectories::picturesDir(environment(c.env), [answer] { return answer; }), c.dir) << c.what;
    }
}

TEST(XdgDirectories, MakesMissingParentsAndRefusesAFileInTheWay)
{
    ScratchDirectory scratch;
    EXPECT_TRUE(XdgDirectories::makeDirectories(scratch / "a/b/c/"));
    EXPECT_TRUE(XdgDirectories::makeDirectories(scratch / "a/b/c")) << "already there is fine";
    writeText(scratch / "file", "x");
    // Finding something at the path is not enough for success; it has to be a folder. The next
    // line has the same file in the place of a parent.
    EXPECT_FALSE(XdgDirectories::makeDirectories(scratch / "file"));
    EXPECT_FALSE(XdgDirectories::makeDirectories(scratch / "file/below"));
}

TEST(LinkOpener, LetsOnlyPlainWebLinksThrough)
{
    struct Case {
        const char* link;
        bool web;
    };
    // The scheme is matched without regard to case and something must follow it. Blanks and
    // control characters are refused wherever they stand, even in front, while shell characters
    // pass. A text such as "--help" must not get through, since an opener could read it as an
    // option.
    const Case cases[] = {
        {"https://example.com/apps?id=1&x=2", true},
        {"HTTP://EXAMPLE.COM", true},
        {"http://example.com/$(id);`ls`'\"", true}, // odd but harmless: it is one argument
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::isWebLink(c.link), c.web) << c.link;
}

TEST(LinkOpener, HandsTheLinkToTheOpenerAsOneArgumentWithNoShellInBetween)
{
    ScratchDirectory scratch;
    // A stand-in opener that writes each argument it got on a line of its own.
    const std::string opener = scratch / "opener";
    // The arguments go to a file named after the script itself, so the test finds them beside the
    // opener as "opener.args".
    writeText(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    // Had a shell expanded this link, touch would have created the file "owned". ${IFS} takes the
    // place of a blank, because a real one would make isWebLink refuse the link before the opener
    // was tried.
    const std::string link = "https://example.com/?q=$(touch${IFS}" + scratch.path() + "/owned);x=`id`&y='1'";
    ASSERT_EQ(LinkOpener(opener).open(link), LinkOpener::Outcome::Opened);
    const std::string args = opener + ".args";
    // The opener is a process of its own, so its output may come later than open() returns. The
    // loop waits up to 200 times 10 ms, two seconds, for the file to appear.
    for (int i = 0; i < 200 && !exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file for the redirection before the loop has written to it, so its
    // existence does not yet mean that it is complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // One line with the link unchanged means one argument; a link split into words would have
    // given several lines.
    EXPECT_EQ(readText(args), link + "\n");
    EXPECT_FALSE(exists(scratch / "owned"));

    EXPECT_EQ(LinkOpener(opener).open("file:///etc/passwd"), LinkOpener::Outcome::NotAWebLink);
}

TEST(LinkOpener, TellsAPageOpenedFromAnOpenerThatFoundNoBrowser)
{
    ScratchDirectory scratch;
    auto program = [&](const std::string& name, const std::string& body) {
        const std::string path = scratch / name;
        writeText(path, "#!/bin/sh\n" + body + "\n");
        // An EXPECT, since a failing ASSERT returns without a value and this lambda has to return
        // a path.
        EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
        return path;
    };
    // With exec the sleep takes the place of the shell, so the process that is started is itself
    // the one that keeps running. A program that cannot be started has the same outcome as exit
    // status 3.
    const struct {
        const char* what;
        std::string opener;
        LinkOpener::Outcome outcome;
        // clang-format off
    } cases[] = {
        {"a browser that runs on past the watch", program("runs", "exec sleep 2 >/dev/null 2>&1"), LinkOpener::Outcome::Opened},
        {"an opener that handed the page on and ended well", program("hands-on", "exit 0"), LinkOpener::Outcome::Opened},
        {"an opener that found no browser (xdg-open's status 3)", program("none", "exit 3"),
         LinkOpener::Outcome::NoBrowser},
        {"no opener at all", scratch / "no-such-opener", LinkOpener::Outcome::NoBrowser},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        std::unique_ptr<LinkOpener::Opening> opening = LinkOpener(c.opener).start("https://example.com/");
        // Asking does not wait for the opener.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(LinkOpener::kWatchMs / 2))
            << c.what;
        std::optional<LinkOpener::Outcome> outcome;
        // An empty optional means the outcome is still open. The limit of ten seconds turns an
        // opener that is never settled into a failed comparison instead of a test that hangs.
        while (!outcome && std::chrono::steady_clock::now() - began < std::chrono::seconds(10)) {
            outcome = opening->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(outcome, c.outcome) << c.what;
    }
}

TEST(PhotoSaver, NamesPhotosByLocalDateAndTime)
{
    const char* oldTz = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid once setenv has replaced the
    // value. Afterwards oldTz serves just to tell a variable that was unset from one that was
    // empty.
    const std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t when = 1797990918; // 2026-12-23 01:55:18 UTC
    // The first name carries no number; from the second on the number is appended, here as "-2".
    EXPECT_EQ(PhotoSaver::fileName(when, 1), "Pebblebrook-2026-12-23-015518.png");
    EXPECT_EQ(PhotoSaver::fileName(when, 2), "Pebblebrook-2026-12-23-015518-2.png");
    // The zone belongs to the whole process, so it is put back for the tests that follow, and
    // tzset makes the C library read it again.
    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(PhotoSaver, NeverOverwritesAnEarlierPhoto)
{
    ScratchDirectory scratch;
    const std::string source = scratch / "GalleryImageName.png";
    writeText(source, "new photo");
    // Neither "home" nor "Pictures" exists yet, so save has to make both levels.
    const std::string folder = scratch / "home/Pictures";
    // No zone is set here: the expected names come from fileName with the same time, so they agree
    // with save in any zone.
    const std::time_t when = 1797990918;

    // The folder is made; the first photo gets the dated name.
    const std::string first = PhotoSaver::save(source, folder, when);
    EXPECT_EQ(first, folder + "/" + PhotoSaver::fileName(when, 1));
    EXPECT_EQ(readText(first), "new photo");

    // The same second again, with an earlier photo in the way of the second name too.
    writeText(folder + "/" + PhotoSaver::fileName(when, 2), "older photo");
    writeText(source, "newer photo");
    // Numbers 1 and 2 of this second are taken, so the search goes on to 3, and the checks below
    // show that both earlier files kept their contents.
    const std::string third = PhotoSaver::save(source, folder, when);
    EXPECT_EQ(third, folder + "/" + PhotoSaver::fileName(when, 3));
    EXPECT_EQ(readText(first), "new photo");
    EXPECT_EQ(readText(folder + "/" + PhotoSaver::fileName(when, 2)), "older photo");
    EXPECT_EQ(readText(third), "newer photo");

    // A symbolic link in the way is not followed: exclusive creation refuses it.
    const std::string target = scratch / "elsewhere.txt";
    writeText(target, "keep me");
    // The link lies one second later, where no other photo is in the way, so the number 2 expected
    // below can come just from the link.
    ASSERT_EQ(::symlink(target.c_str(), (folder + "/" + PhotoSaver::fileName(when + 1, 1)).c_str()), 0);
    EXPECT_EQ(PhotoSaver::save(source, folder, when + 1), folder + "/" + PhotoSaver::fileName(when + 1, 2));
    EXPECT_EQ(readText(target), "keep me");
}

TEST(PhotoSaver, SavesNothingWithoutAPhotoOrAFolder)
{
    ScratchDirectory scratch;
    // Failure is reported as an empty path. The missing photo has to be noticed before the folder
    // is made, as the next line checks.
    EXPECT_EQ(PhotoSaver::save(scratch / "missing.png", scratch / "Pictures", 1), "");
    EXPECT_FALSE(exists(scratch / "Pictures")) << "no folder is made for nothing";
    writeText(scratch / "photo.png", "p");
    // Now the photo exists but its folder cannot be made, since a file already has that name.
    writeText(scratch / "Pictures", "a file where the folder should be");
    EXPECT_EQ(PhotoSaver::save(scratch / "photo.png", scratch / "Pictures", 1), "");
}

} // namespace
