/*
 * Exercises PB_CHECK and the handler that its failures are sent to. The fixture puts a recording
 * handler in place for each test and empties the shared list first, so a test reads exactly its
 * own failures. Other cases nest a throwing handler, call code built with NDEBUG, and let the
 * default handler end the process.
 */
#include "base/Check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

bool failBareAssertAndCheckBuiltWithNdebug(); // CheckUnderNdebug.cpp

using namespace engine;

namespace {

struct Reported {
    std::string expression, message, file;
    int line;
};
std::vector<Reported> gReported;

void record(const CheckFailure& f) { gReported.push_back({f.expression, f.message, f.file, f.line}); }

struct Thrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Leaves the check by an exception, so the code after a failed PB_CHECK is not reached, unlike
// with record, which returns.
void throwIt(const CheckFailure& f) { throw Thrown(f.message); }

class Check : public ::testing::Test {
protected:
    void SetUp() override { gReported.clear(); }
    // As a member it lives as long as the fixture object, so the earlier handler is back once each
    // test ends.
    ScopedCheckHandler trap{&record};
};

TEST_F(Check, AFailureReachesTheHandlerWithWhatAndWhere)
{
    const int limit = 3;
    // Must stay directly above the check, whose own line it computes.
    const int line = __LINE__ + 1;
    const bool held = PB_CHECK(limit > 4, "the limit is above four");
    EXPECT_FALSE(held) << "a handler that returns leaves the caller's guard to act";
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_EQ(gReported[0].expression, "limit > 4");
    EXPECT_EQ(gReported[0].message, "the limit is above four");
    EXPECT_EQ(gReported[0].file, __FILE__);
    EXPECT_EQ(gReported[0].line, line);
}

TEST_F(Check, AHoldingConditionIsEvaluatedOnceAndReportsNothing)
{
    int evaluated = 0;
    const char* text = "x";
    // The increment would give 2 if the macro evaluated its condition twice, and the check would
    // then fail.
    EXPECT_TRUE(PB_CHECK(++evaluated == 1, "counted"));
    EXPECT_TRUE(PB_CHECK(text, "a pointer converts to a condition"));
    EXPECT_EQ(evaluated, 1);
    EXPECT_TRUE(gReported.empty());
}

TEST_F(Check, StaysOnInCodeBuiltWithNdebug)
{
    EXPECT_FALSE(failBareAssertAndCheckBuiltWithNdebug());
    // Exactly one report: the bare assert in that function vanishes under NDEBUG, while the check
    // remains.
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_EQ(gReported[0].message, "built with NDEBUG");
    EXPECT_NE(gReported[0].file.find("CheckUnderNdebug.cpp"), std::string::npos);
}

TEST_F(Check, HandlersNestAndEachScopePutsTheEarlierOneBack)
{
    {
        ScopedCheckHandler inner(&throwIt);
        EXPECT_THROW(PB_CHECK(false, "thrown"), Thrown);
    }
    EXPECT_TRUE(gReported.empty());
    PB_CHECK(false, "recorded again");
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_EQ(gReported[0].message, "recorded again");
    // Null stands for the default; the handler it replaced comes back.
    EXPECT_EQ(setCheckHandler(nullptr), &record);
    // Each call returns the handler it replaces, so this one both shows that null had selected the
    // default and leaves record installed, as the fixture had it.
    EXPECT_EQ(setCheckHandler(&record), &defaultCheckHandler);
}

// Uses no fixture, as the recording handler would return instead of aborting.
TEST(CheckDeathTest, TheDefaultPrintsWhatAndWhereThenAborts)
{
    // The thread-safe style starts the test program again, which a program under the cross
    // build's emulator cannot do (the kernel does not know its processor): there it forks.
    GTEST_FLAG_SET(death_test_style, PB_UNDER_EMULATOR ? "fast" : "threadsafe");
    EXPECT_DEATH(PB_CHECK(1 > 2, "one is not above two"),
                 "check failed: .*CheckTest\\.cpp:[0-9]+: 1 > 2: one is not above two");
}

} // namespace
