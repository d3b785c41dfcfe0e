// Call-backs that change the running actions while the action manager is stepping them.

#include "StageFixture.h"
#include "WatchedNode.h"

#include "scene/Actions.h"

using namespace engine;

// Fixture for tests that compare events_, a list of names each paired with the frame in which it
// was recorded. The frame numbers follow from steps of 1/60 s: a delay of 0.1 s ends in frame 6.
class ActionReentrancy : public StageFixture {
protected:
    CallFunc* call(const std::string& what)
    {
        // The name is captured by value because the call-back runs frames later, when the argument
        // no longer exists.
        return CallFunc::create([this, what] { record(what); });
    }
    // Turns a literal list into the element type of events_, so that a whole run can be compared
    // at once, order and frame numbers included.
    std::vector<std::pair<std::string, long>> at(std::initializer_list<std::pair<const char*, long>> list)
    {
        std::vector<std::pair<std::string, long>> out;
        for (const auto& [what, f] : list) out.emplace_back(what, f);
        return out;
    }
};

TEST_F(ActionReentrancy, CallBackStoppingItsOwnTargetEndsAllOfItsActions)
{
    Node* node = addNode();
    // 6 frames in, the call-back stops everything on its node, the move included, which
    // stands after it in the manager's order and must not take that frame's step.
    node->runAction(
        Sequence::create(Delay::create(0.1f), CallFuncN::create([](Node* t) { t->stopAllActions(); }), call("after")));
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    runFrames(6);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // The move covers 60 units in 60 frames, one a frame. Five steps give 5; a value of 6 would
    // mean that it still stepped in the frame that stopped it.
    EXPECT_NEAR(node->position().x, 5.f, 1e-3);
    runFrames(30);
    EXPECT_NEAR(node->position().x, 5.f, 1e-3);
    // The call named "after" follows the stopping call in the same sequence and would be due in
    // the same step, so the sequence must not go on once its target was stopped.
    EXPECT_TRUE(events_.empty());
}

TEST_F(ActionReentrancy, CallBackRemovingItsTargetFromTheSceneDestroysItAfterTheStep)
{
    int destroyed = 0;
    WatchedNode* node = WatchedNode::create(&destroyed);
    stage_->addChild(node); // the stage holds the only reference
    // This action never ends by itself, so the node can only be destroyed if removal also makes
    // the manager let go of it.
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    node->runAction(Sequence::create(Delay::create(0.1f), CallFuncN::create([](Node* t) { t->removeFromParent(true); }),
                                     call("after")));
    runFrames(6);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(stage_->children().empty());
    // More frames are run after the destruction to show that the manager no longer steps anything
    // for the node.
    runFrames(6);
    EXPECT_TRUE(events_.empty());
}

TEST_F(ActionReentrancy, ClearingTheWholeSceneFromOneChildsCallBack)
{
    int destroyed = 0;
    std::vector<Node*> garments;
    for (int i = 0; i < 4; ++i) {
        WatchedNode* g = WatchedNode::create(&destroyed);
        stage_->addChild(g);
        g->runAction(Sequence::create(Delay::create(0.1f + 0.05f * i), call("garment" + std::to_string(i))));
        g->runAction(RepeatForever::create(MoveBy::create(0.2f, Vec2(1, 0))));
    }
    // The second child clears the stage in frame 3, before the earliest garment call is due in
    // frame 6, so no event may appear. Its place in the middle means that the first child has
    // already stepped in that frame while the other two are still to come.
    stage_->children()[1]->runAction(
        Sequence::create(Delay::create(0.05f), CallFunc::create([this] { stage_->removeAllChildren(true); })));
    runFrames(30);
    // The count includes the child whose own call-back did the clearing.
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(ActionManager::instance().numberOfRunningActionsInTarget(stage_), 0u);
}

TEST_F(ActionReentrancy, ActionsStartedByACallBackBeginAtTheNextStep)
{
    Node* node = addNode();
    node->runAction(Sequence::create(Delay::create(0.1f), CallFuncN::create([this](Node* t) {
                                         record("first");
                                         t->runAction(
                                             Sequence::create(call("second"), Delay::create(0.1f), call("third")));
                                         t->runAction(MoveBy::create(1.f, Vec2(60, 0)));
                                     })));
    runFrames(6);
    EXPECT_EQ(node->position().x, 0.f) << "the new move has not stepped yet";
    runFrames(1);
    EXPECT_NEAR(node->position().x, 1.f, 1e-3) << "a full frame's step";
    runFrames(10);
    // Actions added in frame 6 take their first step in frame 7, and that step is a full one. The
    // delay therefore uses frames 7 to 12, and "third" comes exactly 6 frames after "first".
    EXPECT_EQ(events_, at({{"first", 6}, {"second", 7}, {"third", 12}}));
}

TEST_F(ActionReentrancy, AFrameAnimationThatRestartsItselfLosesNoTime)
{
    Node* node = addNode();
    // The call-backs refer to this local function by reference, so none of them may run after the
    // test has returned.
    std::function<void()> nextFrame = [&] {
        record("frame");
        node->runAction(Sequence::create(Delay::create(0.1f), CallFunc::create([&] { nextFrame(); })));
    };
    node->runAction(Sequence::create(Delay::create(0.1f), CallFunc::create([&] { nextFrame(); })));
    runFrames(60);
    ASSERT_EQ(events_.size(), 10u);
    // The calls must come in frames 6, 12, 18 and so on up to 60. If each restart cost one frame
    // they would come in 6, 13, 20, and only 8 would fit into 60 frames.
    for (std::size_t i = 0; i < events_.size(); ++i) EXPECT_EQ(events_[i].second, 6 * long(i + 1));
    // One more delay is still pending here; it is stopped before the function it would call goes
    // out of scope.
    node->stopAllActions();
}

TEST_F(ActionReentrancy, CallBackStoppingAndRestartingAnotherNode)
{
    Node* hand = addNode();
    Node* garment = addNode();
    // The hand's call-back ends the garment's pulse and sends the garment on its way, as a
    // tap does. The garment comes later in the manager's order (its first action came
    // later), so it does not pulse in that frame.
    hand->runAction(Sequence::create(Delay::create(0.1f), CallFunc::create([&] {
                                         garment->stopAllActions();
                                         garment->runAction(
                                             Sequence::create(MoveBy::create(0.1f, Vec2(0, 6)), call("arrived")));
                                     })));
    garment->runAction(RepeatForever::create(Sequence::create(Delay::create(0.05f), call("pulse"))));
    runFrames(20);
    // The pulse is due every 3 frames, so only the one in frame 3 happens. The move started in
    // frame 6 takes 6 frames and arrives in frame 12.
    EXPECT_EQ(events_, at({{"pulse", 3}, {"arrived", 12}}));
    EXPECT_NEAR(garment->position().y, 6.f, 1e-3);
    EXPECT_EQ(garment->numberOfRunningActions(), 0u);
}

TEST_F(ActionReentrancy, PausedTargetsAreSkippedAndResumeWhereTheyStopped)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    node->runAction(Sequence::create(Delay::create(0.1f), CallFuncN::create([](Node* t) { t->pause(); })));
    runFrames(6);
    const float x = node->position().x;
    runFrames(30);
    // Compared exactly, because a paused node must not take even a tiny step.
    EXPECT_EQ(node->position().x, x);
    node->resume();
    // The 6 frames before the pause count towards the move's second and the 30 paused ones do not,
    // so only the rest is run.
    runFrames(frameReaching(1.0) - 6);
    EXPECT_NEAR(node->position().x, 60.f, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionReentrancy, StopAndTagLookupsDuringAStep)
{
    Node* node = addNode();
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(1.f, 60.f)));
    spin->setTag(7);
    node->runAction(Sequence::create(Delay::create(0.1f), CallFuncN::create([this](Node* t) {
                                         record(t->getActionByTag(7) ? "found" : "missing");
                                         t->stopActionByTag(7);
                                         record(t->getActionByTag(7) ? "found" : "missing");
                                         // The spin is gone at once, even in the middle of a step,
                                         // but the sequence making this call still counts as
                                         // running, hence 1.
                                         record(std::to_string(t->numberOfRunningActions()));
                                     })));
    runFrames(12);
    EXPECT_EQ(events_, at({{"found", 6}, {"missing", 6}, {"1", 6}}));
    // At 60 degrees a second the spin turns 1 degree a frame. It was added before the sequence, so
    // it has already taken its sixth step when it is stopped.
    EXPECT_NEAR(node->rotation(), 6.f, 1e-3) << "the spin stopped after its sixth step";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}
