// Timed callbacks: intervals, pausing, and changes made from inside a callback.

#include "StageFixture.h"

using namespace engine;

// Its step leaves out the action manager and the pool drain that frame() of the fixture performs,
// so a node nobody retains stays alive between ticks until a test drains the pool itself.
class SchedulerTest : public StageFixture {
protected:
    void tick()
    {
        // Counted before the update, so a callback that reads frames_ sees the frame it runs in,
        // the first being 1.
        ++frames_;
        Scheduler::instance().update(kDt);
    }
    void ticks(long n)
    {
        for (long i = 0; i < n; ++i) tick();
    }
    Scheduler& scheduler() { return Scheduler::instance(); }
};

TEST_F(SchedulerTest, CallbacksRunAtTheirIntervalWithoutDrift)
{
    const struct {
        float interval;
        double runFor;
        long calls;
        double firstDt; // the time handed to the first call
    } cases[] = {
        {0.f, 1.0, 60, kDt}, // every frame
        {0.5f, 3.0, 6, 0.5},
        {0.1f, 60.0, 600, 0.1},
        {0.21f, 21.0, 100, 13 * kDt}, // 12.6 frames: calls at frame 13, 26, 38 ... never late
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        scheduler().removeAll();
        // The expected frames below count from the moment of scheduling, so the counter starts
        // again for each case.
        frames_ = 0;
        Node* node = addNode();
        std::vector<std::pair<long, float>> calls;
        node->schedule(
            "tick", [&](float dt) { calls.emplace_back(frames_, dt); }, c.interval);
        ticks(frameReaching(c.runFor));
        // Fatal on a mismatch, because front() below needs at least one call.
        ASSERT_EQ(static_cast<long>(calls.size()), c.calls);
        EXPECT_NEAR(calls.front().second, c.firstDt, 1e-4);
        if (c.interval > 0.f) {
            for (std::size_t k = 0; k < calls.size(); ++k) {
                // Each call is held against a multiple of the interval, not against the call
                // before it, so rounding cannot add up: with 0.21 the third call is due at 0.63 /
                // kDt = 37.8, frame 38, where three steps of 13 would give 39.
                EXPECT_EQ(calls[k].first, frameReaching((k + 1) * static_cast<double>(c.interval))) << k;
            }
        }
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, PausedTargetsWaitAndScheduleTakesThePauseOfItsTarget)
{
    Node* node = addNode();
    int a = 0, b = 0;
    node->schedule("a", [&](float) { ++a; });
    ticks(3);
    node->pause();
    node->schedule("b", [&](float) { ++b; }); // scheduled while paused: waits too
    ticks(5);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    node->resume();
    ticks(2);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 2);

    // The pool is the only owner until addChild(); ticks() does not drain it, so the node survives
    // the wait.
    Node* offStage = Node::create(); // not running: its callbacks wait until it enters
    int c = 0;
    offStage->schedule("c", [&](float) { ++c; });
    ticks(2);
    EXPECT_EQ(c, 0);
    stage_->addChild(offStage);
    ticks(2);
    EXPECT_EQ(c, 2);
}

TEST_F(SchedulerTest, ChangesFromInsideACallback)
{
    Node* node = addNode();
    Node* other = addNode();
    std::vector<std::string> log;
    node->schedule("once", [&](float) {
        log.push_back("once");
        node->unschedule("once");
        node->schedule("later", [&](float) { log.push_back("later"); }); // from the next frame
        other->unscheduleAll(); // stands later in the order: it does not run this frame
    });
    other->schedule("other", [&](float) { log.push_back("other"); });
    node->schedule("replaced", [&](float) { log.push_back("old"); });
    // Same node and same key: this entry takes the place of the one above, so "old" is never
    // logged.
    node->schedule("replaced", [&](float) { log.push_back("new"); });
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "new"}));
    log.clear();
    tick();
    // "later" was scheduled after "replaced", so it also runs after it.
    EXPECT_EQ(log, (std::vector<std::string>{"new", "later"}));
    EXPECT_FALSE(scheduler().isScheduled(node, "once"));
    EXPECT_TRUE(scheduler().isScheduled(node, "later"));
}

TEST_F(SchedulerTest, CallbackReplacingItselfKeepsRunningSafely)
{
    Node* node = addNode();
    int generation = 0;
    // The lambda captures cb by reference in order to pass itself on, so cb must outlive the ticks
    // below.
    std::function<void(float)> cb = [&](float) {
        ++generation;
        node->schedule("self", cb); // replaces the running callback, which stays valid
    };
    node->schedule("self", cb);
    ticks(5);
    // One run per frame: the replacement waits for the next frame instead of running again in the
    // same update.
    EXPECT_EQ(generation, 5);
}

TEST_F(SchedulerTest, ADestroyedNodeTakesItsCallbacksAway)
{
    int calls = 0;
    {
        Node* node = Node::create();
        // Entered by hand and never given a parent, so the node runs while the pool alone owns it.
        node->onEnter();
        node->schedule("t", [&](float) { ++calls; });
        tick();
        AutoreleasePool::instance().drain(); // destroyed here
    }
    ticks(3);
    EXPECT_EQ(calls, 1);
}
