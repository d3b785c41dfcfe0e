/*
 * Checks the two static outlets through which the engine hands text to its surroundings:
 * HostChannel passes messages to an installed sender, and MessageBox passes boxes to a backend or,
 * without one, to the log. The callbacks are static state and capture local variables, so the
 * tests clear them before returning.
 */
#include "platform/HostChannel.h"
#include "platform/MessageBox.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

using engine::HostChannel;
using engine::MessageBox;
using testing_support::LogCapture;

namespace {

TEST(HostChannel, DeliversTheExactTextOrDropsIt)
{
    HostChannel::setSender({});
    EXPECT_FALSE(HostChannel::send(R"({"calling_method_name":"loadAdMob"})"));

    std::vector<std::string> got;
    HostChannel::setSender([&](const std::string& text) { got.push_back(text); });
    // Holds printf conversions and a backslash escape on purpose: text used as a format string or
    // decoded on the way would no longer compare equal.
    const std::string wire = "{\"calling_method_name\":\"savePhoto\",\"x\":\"%s%n\\u00e9\"}";
    EXPECT_TRUE(HostChannel::send(wire));
    EXPECT_EQ(got, std::vector<std::string>{wire});

    // A host that swaps the sender while it answers keeps running safely.
    int second = 0;
    HostChannel::setSender([&](const std::string&) {
        HostChannel::setSender([&](const std::string&) { ++second; });
        // Runs after the swap and still uses its own capture, so send must keep the running
        // callable alive until it returns. "a" reaches this sender and "b" the new one, which
        // leaves second at 1.
        got.push_back("swapped");
    });
    EXPECT_TRUE(HostChannel::send("a"));
    EXPECT_TRUE(HostChannel::send("b"));
    EXPECT_EQ(got.back(), "swapped");
    EXPECT_EQ(second, 1);
    HostChannel::setSender({});
    EXPECT_FALSE(HostChannel::hasSender());
}

TEST(MessageBox, DefaultLogsTheTextVerbatimAndABackendReplacesIt)
{
    std::vector<std::string> observed, shown;
    // Stays installed for both boxes, and sees the text whether the log or the backend shows it.
    MessageBox::setObserver([&](const std::string& text, const std::string&) { observed.push_back(text); });
    {
        LogCapture log;
        MessageBox::show("Saved 100%s %n", "Photo");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "messagebox: Photo: Saved 100%s %n");
    }
    MessageBox::setBackend(
        [&](const std::string& text, const std::string& title) { shown.push_back(title + "|" + text); });
    {
        LogCapture log;
        MessageBox::show("Done", "Photo");
        EXPECT_TRUE(log.lines().empty());
    }
    MessageBox::setBackend({});
    MessageBox::setObserver({});
    EXPECT_EQ(shown, std::vector<std::string>{"Photo|Done"});
    EXPECT_EQ(observed, (std::vector<std::string>{"Saved 100%s %n", "Done"}));
}

} // namespace
