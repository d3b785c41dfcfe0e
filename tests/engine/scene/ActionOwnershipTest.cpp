// Who keeps what alive while actions run, and that nothing is left behind.

#include "StageFixture.h"
#include "WatchedNode.h"

#include "base/String.h"
#include "scene/Actions.h"

using namespace engine;

using ActionOwnership = StageFixture;

TEST_F(ActionOwnership, RunningActionKeepsItsTargetAliveUntilItEnds)
{
    int destroyed = 0;
    WatchedNode* node = WatchedNode::create(&destroyed);
    node->onEnter(); // running, but owned by nobody but the pool
    bool reached = false;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                     CallFuncN::create([&](Node* t) { reached = t->position().x == 10.f; })));
    frame(); // drains the pool: only the action manager holds the node now
    EXPECT_EQ(destroyed, 0);
    runFrames(frameReaching(0.5) - frames_);
    EXPECT_TRUE(reached);
    EXPECT_EQ(destroyed, 1) << "the node must go with its last action";
}

TEST_F(ActionOwnership, StoppingEverythingLeavesNothingBehind)
{
    const std::size_t before = Ref::liveCount();
    Node* node = addNode();
    for (int i = 0; i < 3; ++i) {
        node->runAction(RepeatForever::create(Sequence::create(
            Delay::create(0.3f), ScaleBy::create(0.3f, 1.04f),
            CallFuncND::create([](Node*, Ref*) {}, String::create("payload")),
            Spawn::create(MoveBy::create(1.f, Vec2(1, 1)), Repeat::create(RotateBy::create(0.1f, 3.f), 4)))));
    }
    runFrames(40);
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1) << "only the node itself may remain";
}

TEST_F(ActionOwnership, CallDataStaysValidUntilTheCallHasRun)
{
    int destroyed = 0;
    WatchedNode* scene = WatchedNode::create(&destroyed);
    stage_->addChild(scene);
    Node* garment = addNode();
    garment->runAction(Sequence::create(Delay::create(0.2f),
                                        CallFuncND::create(scene, &WatchedNode::arriveWith, String::create("50"))));
    runFrames(frameReaching(0.2)); // the pool has been drained many times meanwhile
    EXPECT_EQ(scene->lastText, "50");
    EXPECT_EQ(scene->lastTarget, garment);
    // The scene must go while the counter it writes to on destruction is still in scope.
    scene->removeFromParent();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionOwnership, BoundMemberKeepsItsObjectUntilTheActionIsGone)
{
    int destroyed = 0;
    int arrivals = 0;
    WatchedNode* scene = WatchedNode::create(&destroyed, &arrivals);
    stage_->addChild(scene);
    Node* garment = addNode();
    garment->runAction(Sequence::create(Delay::create(0.5f), CallFunc::create(scene, &WatchedNode::arrive)));
    scene->removeFromParent(); // the layer leaves the stage; the stage held its last reference
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 0) << "the pending call holds the object";
    runFrames(frameReaching(0.5));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(destroyed, 1) << "released with the finished action";
}
