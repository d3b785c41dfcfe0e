// When chained actions reach their call-backs, frame by frame at 60 frames a second.

#include "StageFixture.h"

#include "scene/Actions.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Runs chained actions on a node one frame at a time and compares the frames on which their
// call-backs run with the frames on which they are due. The first test walks a table: each row's
// action is built and run on a new node, the call-backs log into the fixture's events_, and the
// due times are turned into frame numbers by frameReaching before the two lists are compared.
// Because events_, frames_ and the action manager are shared between rows, the loop resets them
// first. The two tests after it run repeating scale actions for minutes and check that neither the
// phase nor the size drifts.
struct TimingCase {
    const char* name;
    // A builder rather than a ready action, so that each row's action comes into being inside the
    // loop, after the reset, and belongs to that row's node alone.
    std::function<Action*()> build;
    double runFor;                                     // seconds simulated
    // The order counts: the list is compared element by element with what was recorded, so two
    // calls due on one frame must stand in the order they run.
    std::vector<std::pair<std::string, double>> calls; // call-backs and the times they are due
    double doneAt;                                     // when the action ends; < 0: never
    // A row that sets this gives doneAt the same time, because stopping empties the node at once.
    double stopAt = -1.0;                              // stop the node's actions then; < 0: never
};

} // namespace

class ActionTiming : public StageFixture {
protected:
    // The name is captured by value because the call-back runs frames later, when the argument may
    // be gone.
    CallFunc* call(const std::string& what)
    {
        return CallFunc::create([this, what] { record(what); });
    }
};

TEST_F(ActionTiming, CallBacksRunAtTheFrameThatReachesThem)
{
    // Each time is a multiple of the period instead of a running sum, so rounding does not pile
    // up: ticks("tick", 0.21, 4) gives 0.21, 0.42, 0.63 and 0.84.
    auto ticks = [](const char* what, double period, int count) {
        std::vector<std::pair<std::string, double>> out;
        for (int k = 1; k <= count; ++k) out.emplace_back(what, k * period);
        return out;
    };
    auto concat = [](std::vector<std::pair<std::string, double>> a, std::vector<std::pair<std::string, double>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // clang-format off
    const TimingCase cases[] = {
        {"delay then call",
         [&] { return Sequence::create(Delay::create(0.5f), call("a")); },
         1.0,
         {{"a", 0.5}},
         0.5},
        {"a 0.5 s delay and a 2 s move end at 2.5 s",
         [&] {
             return Sequence::create(Delay::create(0.5f), MoveBy::create(2.f, Vec2(100, 0)),
                                     call("end"));
         },
         3.0,
         {{"end", 2.5}},
         2.5},
        {"an instant action first in a sequence runs on its first step",
         [&] { return Sequence::create(call("a"), Delay::create(1.f), call("b")); },
         1.5,
         {{"a", kDt}, {"b", 1.0}},
         1.0},
        {"a call between two moves",
         [&] {
             return Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)), call("a"),
                                     MoveBy::create(0.5f, Vec2(1, 0)), call("b"));
         },
         1.5,
         {{"a", 0.5}, {"b", 1.0}},
         1.0},
        {"leftover time carries into the next element",
         [&] {
             // 0.21 s is 12.6 frames, so the calls are due at 12.6, 25.2 and 37.8 frames and run
             // on frames 13, 26 and 38. Were the leftover part of a frame dropped at each joint,
             // they would run on 13, 26 and 39; only the third call tells the two apart.
             return Sequence::create(Sequence::create(Delay::create(0.21f), call("a")),
                                     Sequence::create(Delay::create(0.21f), call("b")),
                                     Sequence::create(Delay::create(0.21f), call("c")));
         },
         1.0,
         {{"a", 0.21}, {"b", 0.42}, {"c", 0.63}},
         0.63},
        {"a spawn lasts as long as its longest part",
         [&] {
             // The move is over after 1 s, but the spawn waits for the inner sequence. Both calls
             // then fall on the same frame, "inner" before "after".
             return Sequence::create(
                 Spawn::create(MoveBy::create(1.f, Vec2(5, 5)),
                               Sequence::create(Delay::create(2.f), call("inner"))),
                 call("after"));
         },
         3.0,
         {{"inner", 2.0}, {"after", 2.0}},
         2.0},
        {"an instant part of a spawn runs at once",
         [&] {
             return Sequence::create(Spawn::create(call("now"), Delay::create(1.f)), call("after"));
         },
         1.5,
         {{"now", kDt}, {"after", 1.0}},
         1.0},
        {"repeat splits its rounds exactly",
         [&] {
             // Four rounds of 12.6 frames end on frames 13, 26, 38 and 51, and "end" shares the
             // last one. Starting each round on a whole frame would put the fourth tick on 52.
             return Sequence::create(
                 Repeat::create(Sequence::create(Delay::create(0.21f), call("tick")), 4),
                 call("end"));
         },
         1.5, concat(ticks("tick", 0.21, 4), {{"end", 0.84}}), 0.84},
        {"repeat zero times ends at its first step",
         [&] {
             // With no rounds to run, the inner chain must not be stepped even once, and the
             // sequence moves on to "end" within the same frame.
             return Sequence::create(
                 Repeat::create(Sequence::create(Delay::create(1.f), call("never")), 0),
                 call("end"));
         },
         0.5,
         {{"end", kDt}},
         kDt},
        {"repeat forever keeps its rhythm",
         [&] {
             // 47 ticks fit into 10 s: the last is due at 9.87 s and the next would be at 10.08 s.
             return RepeatForever::create(Sequence::create(Delay::create(0.21f), call("tick")));
         },
         10.0, ticks("tick", 0.21, 47), -1.0},
        {"zero-length parts finish at their first step",
         [&] {
             // Neither zero-length part may use up a frame of its own, or the call would come
             // later than the first step.
             return Sequence::create(Delay::create(0.f), MoveBy::create(0.f, Vec2(10, 0)),
                                     call("a"));
         },
         0.5,
         {{"a", kDt}},
         kDt},
        {"stopped half-way, a chain never reaches its call",
         [&] { return Sequence::create(Delay::create(1.f), call("never")); },
         2.0,
         {},
         0.5,
         0.5},
        {"stopping a repeat forever ends it",
         [&] {
             // Ticks at 0.25 s and 0.5 s come before the stop at 0.6 s; the one due at 0.75 s must
             // not appear.
             return RepeatForever::create(Sequence::create(Delay::create(0.25f), call("tick")));
         },
         2.0, ticks("tick", 0.25, 2), 0.6, 0.6},
    };
    // clang-format on

    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActionManager::instance().removeAll();
        events_.clear();
        // Expected frames are counted from the start of the row, so the fixture's counter has to
        // start again too.
        frames_ = 0;
        Node* node = addNode();
        node->runAction(c.build());

        // -1 stands for "still running" and is also what a row with a negative doneAt expects.
        long doneFrame = -1;
        const long total = frameReaching(c.runFor);
        for (long f = 1; f <= total; ++f) {
            frame();
            // The stop comes after the frame's step and before the check below, so a chain stopped
            // at 0.5 s counts as done on frame 30 itself.
            if (c.stopAt >= 0 && f == frameReaching(c.stopAt)) node->stopAllActions();
            // Only the first frame without actions is kept; later idle frames leave doneFrame
            // alone.
            if (doneFrame < 0 && node->numberOfRunningActions() == 0) doneFrame = f;
        }

        std::vector<std::pair<std::string, long>> expected;
        for (const auto& [what, t] : c.calls) expected.emplace_back(what, frameReaching(t));
        EXPECT_EQ(events_, expected);
        EXPECT_EQ(doneFrame, c.doneAt < 0 ? -1 : frameReaching(c.doneAt));
        node->removeFromParent();
    }
}

// animateNode's pulse: wait, grow to 1.04, wait, shrink to 1, forever. After ten minutes of
// play it must still be where a perfect clock puts it, not a frame late per round.
TEST_F(ActionTiming, RepeatForeverPulseStaysInPhaseForTenMinutes)
{
    const float t = 0.3f;
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(Delay::create(t), ScaleTo::create(t, 1.04f), Delay::create(t), ScaleTo::create(t, 1.f))));

    // The scale a perfect clock would show, worked out from the time alone. At 0.45 s, with t =
    // 0.3, the phase lies half-way through the growth: 1 + 0.04 * 0.15 / 0.3 = 1.02.
    auto expectedScale = [t](double time) {
        const double phase = std::fmod(time, 4.0 * t);
        if (phase < t) return 1.0;
        if (phase < 2 * t) return 1.0 + 0.04 * (phase - t) / t;
        if (phase < 3 * t) return 1.04;
        return 1.04 - 0.04 * (phase - 3 * t) / t;
    };

    // 36000 frames are 500 rounds of 72 frames. The 80 frames checked next cover a little more
    // than one whole round, so each of its four parts is looked at.
    runFrames(10 * 60 * 60);
    // One frame of the pulse moves the scale by 0.04 / 18, more than the tolerance.
    for (int i = 0; i < 80; ++i) {
        frame();
        ASSERT_NEAR(node->scaleX(), expectedScale(now()), 5e-4) << "at " << now() << " s";
        ASSERT_NEAR(node->scaleY(), expectedScale(now()), 5e-4) << "at " << now() << " s";
    }
}

// The hand wash pulse: wait, scale by 1.04, the reverse of that. The reverse brings the node
// back to where it started, round after round, without creeping.
TEST_F(ActionTiming, ScaleByAndItsReverseComeBackEveryRound)
{
    Node* node = addNode();
    node->setScale(2.f);
    // The same object serves as the growing step and as the source of its own reverse.
    ScaleBy* grow = ScaleBy::create(0.3f, 1.04f);
    node->runAction(RepeatForever::create(Sequence::create(Delay::create(0.3f), grow, grow->reverse())));

    const double round = 0.9;
    for (int r = 1; r <= 600; ++r) { // nine minutes
        // Running up to an absolute frame, not a fixed number per round, keeps any rounding in
        // frameReaching from adding up over the 600 rounds.
        runFrames(frameReaching(r * round) - frames_);
        ASSERT_NEAR(node->scaleX(), 2.f, 1e-3) << "after round " << r;
    }
    // After 0.6 s of a round the wait and the growth are over, so the scale is 2 * 1.04 = 2.08.
    // The loop above looks only at the ends of rounds and would pass even if the node never grew.
    runFrames(frameReaching(600 * round + 0.6) - frames_); // the top of the next round
    EXPECT_NEAR(node->scaleX(), 2.08f, 1e-3);
}
