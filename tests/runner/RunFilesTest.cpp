// The files of a run, and the words both runners print when one cannot be had: a script that
// cannot be read or has a bad line, a trace that cannot be created, no temporary directory.
#include "runner/RunFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>

using runner::RunFiles;
using runner::TemporaryDirectory;

namespace {

// Takes RunFiles objects through what a run needs: reading the script, opening the trace and
// choosing the writable directory. Each step returns whether it succeeded and words a failure on
// stderr, so the tests capture stderr around the call and compare the whole text. Messages about
// the trace and the directory begin with the program name given to the constructor, those about a
// script with the script's path. A temporary directory belongs to its RunFiles object, so the
// tests close a block and then look at the disk.
bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets an environment variable for a scope, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        // Copied before setenv runs, because changing the variable may invalidate the text getenv
        // points to.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was not set before is removed again; setting it to empty text would
        // leave it present, which is a different state.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RunFiles, AScriptIsReadOrRefusedWithItsLineNamed)
{
    TemporaryDirectory dir("pb-runfiles-");
    const std::string good = dir.path() + "good.txt";
    const std::string bad = dir.path() + "bad.txt";
    std::ofstream(good) << "# a comment\nwait 1\ntap 10 20\n";
    // The bad line stands between two good ones, so the check covers both its number, 2, and the
    // dropping of the command before it.
    std::ofstream(bad) << "wait 1\nfly away\ntap 10 20\n";

    RunFiles files("pebblebrook-test");
    ASSERT_TRUE(files.readScript(""));
    EXPECT_TRUE(files.commands().empty()) << "no script: nothing to play";
    ASSERT_TRUE(files.readScript(good));
    // Three lines give two commands, as the comment line yields none.
    EXPECT_EQ(files.commands().size(), 2u);

    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {bad, bad + ":2: unknown command 'fly'\n"},
        {dir.path() + "missing.txt", dir.path() + "missing.txt: cannot read the script\n"},
    };
    // The same object still holds the two commands of the good script, so the first refusal must
    // also clear what was read earlier.
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(files.readScript(c.path)) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.says);
        EXPECT_TRUE(files.commands().empty()) << "nothing of a bad script is played";
    }
}

TEST(RunFiles, TheTraceIsOpenedOrRefusedByName)
{
    TemporaryDirectory dir("pb-runfiles-");
    RunFiles none("pebblebrook-test");
    // An empty path means no trace is wanted, which is a success with nothing opened.
    ASSERT_TRUE(none.openTrace(""));
    EXPECT_FALSE(none.trace().isOpen());

    RunFiles files("pebblebrook-test");
    const std::string nowhere = dir.path() + "no/such/folder/trace.jsonl";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.openTrace(nowhere));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pebblebrook-test: cannot create the trace " + nowhere + "\n");
    // A refusal leaves the object usable, so another path can be tried on it.
    ASSERT_TRUE(files.openTrace(dir.path() + "trace.jsonl"));
    EXPECT_TRUE(files.trace().isOpen());
}

TEST(RunFiles, TheWritableDirectoryIsTheOneGivenOrAFreshTemporaryOne)
{
    // The separator is added only where it is lacking: "data" gains one and "data/" does not
    // become "data//".
    for (const char* given : {"data", "data/"}) {
        RunFiles files("pebblebrook-test");
        ASSERT_TRUE(files.chooseWritable(given, false));
        EXPECT_EQ(files.writable(), "data/") << "ends with a separator";
    }

    std::string temporary;
    {
        RunFiles files("pebblebrook-test");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(files.chooseWritable("", false));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Copied out because the path is needed after the object has gone.
        temporary = files.writable();
        EXPECT_TRUE(isDirectory(temporary));
        EXPECT_EQ(temporary.back(), '/');
    }
    EXPECT_FALSE(isDirectory(temporary)) << "removed with the run";

    {
        RunFiles files("pebblebrook-test");
        testing::internal::CaptureStderr();
        // With true the directory outlives the object and its path is printed; with false, above,
        // nothing was printed.
        ASSERT_TRUE(files.chooseWritable("", true));
        temporary = files.writable();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "pebblebrook-test: the writable directory is " + temporary + "\n");
    }
    EXPECT_TRUE(isDirectory(temporary)) << "kept";
    // The object has left this directory in place, so the test removes it or each run would leave
    // one behind.
    EXPECT_TRUE(TemporaryDirectory::removeTree(temporary));

    TemporaryDirectory dir("pb-runfiles-");
    // The order matters: dir is made while TMPDIR still names a usable place, and from here on a
    // temporary directory would have to go into a folder that does not exist.
    ScopedEnvironment tmpdir("TMPDIR", dir.path() + "no/such/folder");
    RunFiles files("pebblebrook-test");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.chooseWritable("", false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pebblebrook-test: cannot create a temporary directory\n");
}

} // namespace
