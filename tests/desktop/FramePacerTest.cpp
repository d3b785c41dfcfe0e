// Frames at the game's interval against a clock given by the test: on time, late, long gaps.
#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FramePacer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacer, RunsOneFrameAnIntervalWhenTheLoopIsOnTime)
{
    FramePacer p(kFrame, 10.0);
    int frames = 0;
    // Polled four times a frame for a second: sixty frames, never two at once.
    for (int i = 0; i < 240; ++i) {
        const int due = p.framesDue(10.0 + i * kFrame / 4);
        EXPECT_LE(due, 1);
        frames += due;
    }
    EXPECT_EQ(frames, 60);
}

TEST(FramePacer, CatchesUpALittleLatenessAndLetsALongGapGo)
{
    struct Case {
        const char* what;
        double lateFrames; // how far after the first frame the loop comes back
        int due;           // frames run then
        double nextWait;   // frames to sleep after that
    };
    const Case cases[] = {
        {"half a frame: nothing due yet", 0.5, 0, 0.5},
        {"two and a half frames: two due", 2.5, 2, 0.5},
        {"exactly four frames: all four", 4.0, 4, 1.0},
        {"a second away: four, then a fresh start", 60.0, 4, 1.0},
    };
    for (const Case& c : cases) {
        FramePacer p(kFrame, 0.0);
        ASSERT_EQ(p.framesDue(0.0), 1) << c.what;
        const double now = c.lateFrames * kFrame;
        EXPECT_EQ(p.framesDue(now), c.due) << c.what;
        EXPECT_NEAR(p.secondsUntilNext(now), c.nextWait * kFrame, 1e-9) << c.what;
    }
}

TEST(FramePacer, TimeInTheBackgroundOwesNoFrames)
{
    FramePacer p(kFrame, 0.0);
    EXPECT_EQ(p.framesDue(0.0), 1);
    p.restart(100.0);
    EXPECT_EQ(p.framesDue(100.0), 1);
    EXPECT_EQ(p.framesDue(100.0 + kFrame / 2), 0);
}

TEST(FramePacer, AZeroIntervalDoesNotAskForEndlessFrames)
{
    FramePacer p(0.0, 0.0);
    EXPECT_LE(p.framesDue(1.0), FramePacer::kMaxCatchUp);
    EXPECT_GT(p.interval(), 0.0);
}

} // namespace
