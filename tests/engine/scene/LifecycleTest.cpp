// Lifecycle hooks down the tree, and how they start, pause and stop a node's actions.
#include "director/Director.h"
#include "scene/MoveBy.h"
#include "scene/Node.h"
#include "scene/RepeatForever.h"
#include "scene/Scene.h"
#include "scene/Sequence.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Records the lifecycle hooks of nodes as one string and checks their order, then checks what
// entering, leaving and clean-up do to a node's actions and schedules. Probe nodes append to this
// string from their hooks and destructor, so it outlives every node and has to be cleared between
// steps. The director drives everything: runWithScene puts a tree on stage, frames() advances
// time, and reset() tears the stage down.
std::string gEvents;

class Probe : public Node {
public:
    // The new node is autoreleased: unless a parent takes hold of it, it goes away when the
    // pending releases are carried out, which the tests bring about by running a frame.
    static Probe* create(const std::string& name)
    {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    void onEnter() override
    {
        // Written before the base hook, which passes the call on to the children; that is why a
        // parent's entry precedes its child's.
        gEvents += name() + ".enter ";
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        gEvents += name() + ".finish ";
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        gEvents += name() + ".exitStart ";
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        gEvents += name() + ".exit ";
        Node::onExit();
    }
    // Shows when the node is really freed, which can be later than its removal. The name is still
    // readable here because the Node part is destroyed after this body.
    ~Probe() override { gEvents += name() + ".gone "; }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The string is cleared last, since resetting the director may free probes that still write to
    // it.
    void SetUp() override
    {
        Director::instance().reset();
        Director::instance().setDrawingEnabled(false);
        gEvents.clear();
    }
    void TearDown() override { Director::instance().reset(); }
    static void frames(int n)
    {
        // One call is one step of 1/60 s; actions and schedules advance even with drawing switched
        // off.
        for (int i = 0; i < n; ++i) Director::instance().drawFrame(1.f / 60.f);
    }
};

} // namespace

TEST_F(LifecycleTest, HooksRecurseDownTheTree)
{
    Scene* scene = Scene::create();
    Probe* a = Probe::create("a");
    Probe* b = Probe::create("b");
    scene->addChild(a);
    a->addChild(b);
    Director::instance().runWithScene(scene);
    // The whole tree enters before any node hears that the transition has finished.
    EXPECT_EQ(gEvents, "a.enter b.enter a.finish b.finish ");
    EXPECT_TRUE(b->isRunning());

    gEvents.clear();
    Probe* late = Probe::create("late"); // added to a running parent: enters at once
    a->addChild(late);
    EXPECT_EQ(gEvents, "late.enter late.finish ");

    gEvents.clear();
    a->removeChild(late); // a running child leaves the stage when removed
    EXPECT_EQ(gEvents, "late.exitStart late.exit ");
    // Removal alone does not free the node; the frame lets go of the last reference and "gone"
    // follows.
    frames(1);
    EXPECT_EQ(gEvents, "late.exitStart late.exit late.gone ");

    gEvents.clear();
    Director::instance().reset();
    // A reset sends exit without exitStart, and the parent is freed before its child.
    EXPECT_EQ(gEvents, "a.exit b.exit a.gone b.gone ");
}

TEST_F(LifecycleTest, AnActionRunDuringSetUpStartsWhenTheNodeEnters)
{
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    // Nothing else owns the scene until it runs, so the frames before that would free it. The
    // reference is given back once the director holds the scene.
    scene->retain();
    frames(30); // not on stage: the action waits
    EXPECT_EQ(n->position(), Vec2(0, 0));
    Director::instance().runWithScene(scene);
    scene->release();
    frames(30);
    // Half of the 1 s move, 30 of 60. Had time counted off stage, the 60 frames in all would have
    // finished it.
    EXPECT_NEAR(n->position().x, 30.f, 1e-3f);
}

TEST_F(LifecycleTest, LeavingTheStagePausesActionsAndEnteringResumesThem)
{
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    Node* n = Node::create();
    scene->addChild(holder);
    holder->addChild(n);
    Director::instance().runWithScene(scene);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    frames(15);
    EXPECT_NEAR(n->position().x, 15.f, 1e-3f);
    // Keeps the node alive between its two parents' hold on it, through 15 frames with no parent.
    n->retain();
    n->removeFromParent(false); // no clean-up: the action is kept but paused off stage
    frames(15);
    EXPECT_NEAR(n->position().x, 15.f, 1e-3f);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Added first and released after, so the node has an owner at every moment.
    holder->addChild(n);
    n->release();
    frames(15);
    // 15 frames before the pause and 15 after make 30 of 60 frames; the 15 off stage do not count.
    EXPECT_NEAR(n->position().x, 30.f, 1e-3f);
}

TEST_F(LifecycleTest, RemovalWithCleanUpStopsActionsAndFreesTheNode)
{
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Probe* p = Probe::create("p");
    // The last argument, 5, is the tag by which the node is removed below.
    scene->addChild(p, 0, 5);
    p->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)))));
    frames(3);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    gEvents.clear();
    // Taken after a few frames, so objects that were only waiting for their release are already
    // out of the count.
    const auto before = Ref::liveCount();
    scene->removeChildByTag(5, true);
    frames(1);
    EXPECT_EQ(gEvents, "p.exitStart p.exit p.gone ");
    EXPECT_LT(Ref::liveCount(), before); // node, forever, sequence and moves are gone
}

TEST_F(LifecycleTest, SchedulesWaitOffStageAndStopOnCleanUp)
{
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // Scheduled before the node enters: the counter must stay at 0 until the scene runs, then go
    // up once a frame.
    n->schedule("tick", [&](float) { ++calls; });
    scene->retain();
    frames(3);
    EXPECT_EQ(calls, 0);
    Director::instance().runWithScene(scene);
    scene->release();
    frames(3);
    EXPECT_EQ(calls, 3);
    n->removeFromParent(true);
    frames(3);
    EXPECT_EQ(calls, 3);
}
