// The grown-up's question: what counts as the right answer, what a wrong one brings, and that
// no question follows itself.
#include "GrownUpGate.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using desktop::GrownUpGate;

namespace {

using Check = GrownUpGate::Check;
using Screen = GrownUpGate::Screen;
using Purpose = GrownUpGate::Purpose;

// A pick that hands out the given numbers in turn (each clamped into the range asked), then
// the lowest.
GrownUpGate::Pick scripted(std::deque<int> numbers)
{
    auto left = std::make_shared<std::deque<int>>(std::move(numbers));
    return [left](int lo, int hi) {
        if (left->empty()) return lo;
        const int n = left->front();
        left->pop_front();
        return n < lo ? lo : n > hi ? hi : n;
    };
}

void type(GrownUpGate& gate, const std::string& digits)
{
    for (const char c : digits) gate.typeDigit(c - '0');
}

TEST(GrownUpGate, ChecksTheTypedAnswer)
{
    const struct {
        const char* typed;
        int answer;
        Check check;
    } cases[] = {
        {"42", 42, Check::Right},  {"16", 16, Check::Right}, {"81", 81, Check::Right},
        {"042", 42, Check::Wrong}, // longer than any answer: wrong, whatever its value
        {"41", 42, Check::Wrong},  {"24", 42, Check::Wrong}, {"4", 42, Check::Wrong},
        {"", 42, Check::Empty},    {"4x", 42, Check::Wrong}, {"-1", 42, Check::Wrong},
    };
    for (const auto& c : cases) EXPECT_EQ(GrownUpGate::check(c.typed, c.answer), c.check) << '"' << c.typed << '"';
}

TEST(GrownUpGate, AsksAMultiplicationOfNumbersFromFourToNineAndPassesOnTheRightAnswer)
{
    GrownUpGate gate;
    for (int round = 0; round < 200; ++round) {
        gate.open(Purpose::LeaveGame);
        ASSERT_EQ(gate.screen(), Screen::Question);
        EXPECT_GE(gate.left(), 4);
        EXPECT_LE(gate.left(), 9);
        EXPECT_GE(gate.right(), 4);
        EXPECT_LE(gate.right(), 9);
        EXPECT_EQ(gate.typed(), "");
        type(gate, std::to_string(gate.left() * gate.right()));
        ASSERT_EQ(gate.submit(), Check::Right);
        EXPECT_EQ(gate.screen(), Screen::Closed) << "leaving: the caller ends the game";
    }
}

TEST(GrownUpGate, AWrongAnswerBringsANewQuestionAndAnEmptyOneNothing)
{
    // The pairs of 4..9 in order; index 0 is 4 x 4, 7 is 5 x 5.
    GrownUpGate gate(scripted({7, 7}));
    gate.open(Purpose::OpenLink, "https://example.com/");
    ASSERT_EQ(gate.answer(), 25);

    EXPECT_EQ(gate.submit(), Check::Empty);
    EXPECT_EQ(gate.answer(), 25) << "an empty answer keeps the question";
    EXPECT_FALSE(gate.lastWasWrong());

    type(gate, "24");
    EXPECT_EQ(gate.submit(), Check::Wrong);
    EXPECT_EQ(gate.screen(), Screen::Question);
    EXPECT_NE(gate.answer(), 25) << "the same index, but 5 x 5 was left out of the draw";
    EXPECT_EQ(gate.typed(), "");
    EXPECT_TRUE(gate.lastWasWrong());
    gate.typeDigit(3);
    EXPECT_FALSE(gate.lastWasWrong()) << "the note goes once typing starts again";

    // Digits beyond two are not taken; erasing takes the last one back.
    gate.erase();
    type(gate, "987");
    EXPECT_EQ(gate.typed(), "98");
    gate.erase();
    EXPECT_EQ(gate.typed(), "9");
    gate.erase();
    gate.erase();
    EXPECT_EQ(gate.typed(), "");

    type(gate, std::to_string(gate.answer()));
    EXPECT_EQ(gate.submit(), Check::Right);
    EXPECT_EQ(gate.screen(), Screen::Opening);
    EXPECT_EQ(gate.link(), "https://example.com/");
    // Keys do nothing while the page opens.
    gate.typeDigit(1);
    EXPECT_EQ(gate.typed(), "");
    gate.openerResult(false);
    EXPECT_EQ(gate.screen(), Screen::NoBrowser);
    gate.close();
    EXPECT_FALSE(gate.isOpen());

    gate.open(Purpose::OpenLink, "https://example.com/");
    type(gate, std::to_string(gate.answer()));
    gate.submit();
    gate.openerResult(true);
    EXPECT_EQ(gate.screen(), Screen::Closed) << "the page opened: back to the game";
}

TEST(GrownUpGate, NoQuestionFollowsItselfWhetherAnsweredWronglyOrAskedAgain)
{
    GrownUpGate gate;
    std::set<int> seen;
    gate.open(Purpose::LeaveGame);
    for (int i = 0; i < 500; ++i) {
        const int before = gate.answer();
        seen.insert(before);
        if (i % 2 == 0) {
            type(gate, before == 16 ? "17" : "16");
            ASSERT_EQ(gate.submit(), Check::Wrong);
        } else {
            gate.close();
            gate.open(Purpose::LeaveGame);
        }
        ASSERT_NE(gate.answer(), before) << "twice running after round " << i;
    }
    // Every product of 4..9 comes up in time: the numbers really change.
    EXPECT_EQ(seen.size(), 20u);
}

TEST(GrownUpGate, BackAndANewPurposeLeaveNothingTypedBehind)
{
    GrownUpGate gate;
    gate.open(Purpose::OpenLink, "https://example.com/a");
    type(gate, "12");
    gate.close();
    EXPECT_EQ(gate.screen(), Screen::Closed);
    EXPECT_EQ(gate.typed(), "");
    EXPECT_EQ(gate.submit(), Check::Empty) << "nothing to answer while closed";

    gate.open(Purpose::OpenLink, "https://example.com/a");
    type(gate, "3");
    // The window's close button while a link is asked: the question becomes the leaving one.
    gate.open(Purpose::LeaveGame, "https://ignored.example/");
    EXPECT_EQ(gate.purpose(), Purpose::LeaveGame);
    EXPECT_EQ(gate.link(), "");
    EXPECT_EQ(gate.typed(), "");
}

} // namespace
