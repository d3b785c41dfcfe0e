// Mistakes in the use of the tree and the actions are reported and refused, leaving what
// was there intact (a trapping handler stands in for the default, which aborts).
#include "StageFixture.h"

#include "base/Check.h"
#include "scene/Actions.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gReported;
void recordCheck(const CheckFailure& f) { gReported.emplace_back(f.message); }

class Misuse : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        gReported.clear();
    }
    ScopedCheckHandler trap{&recordCheck};
};

} // namespace

TEST_F(Misuse, ANodeGivenASecondParentOrPutUnderItselfIsRefusedAndTheTreeStays)
{
    Node* first = addNode();
    Node* second = addNode();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->parent(), first);
    EXPECT_TRUE(second->children().empty());

    // A loose tree: its root taken in by its own leaf, or by itself, would be a loop.
    Node* root = Node::create();
    Node* leaf = Node::create();
    root->addChild(leaf);
    leaf->addChild(root);
    root->addChild(root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(leaf->children().empty());
    EXPECT_EQ(root->children().size(), 1u);

    EXPECT_EQ(gReported, (std::vector<std::string>{"addChild: the child already has a parent",
                                                   "addChild: a node cannot be its own child or its ancestor's",
                                                   "addChild: a node cannot be its own child or its ancestor's"}));
}

TEST_F(Misuse, AnActionAlreadyRunningIsRefusedAndItsRunGoesOnAlone)
{
    Node* mover = addNode();
    Node* other = addNode();
    Action* move = MoveBy::create(1.f, Vec2(60, 0));
    mover->runAction(move);
    other->runAction(move);
    mover->runAction(move);
    runFrames(frameReaching(1.0));
    // Run twice, the one move would have stepped at double speed and been shared by two nodes.
    EXPECT_NEAR(mover->position().x, 60.f, 1e-3f);
    EXPECT_EQ(other->position().x, 0.f);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_EQ(gReported, (std::vector<std::string>(2, "the action is already running")));
}
