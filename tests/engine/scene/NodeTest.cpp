// Node geometry, drawing order and tree rules.
#include "scene/Node.h"
#include "director/Director.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A node that records its name when drawn.
class Marker : public Node {
public:
    // Returns an autoreleased marker, so it lives on only if a parent takes it or the test retains
    // it before the pool is drained. The list is held as a bare pointer and must outlive the last
    // draw.
    static Marker* create(const std::string& name, std::vector<std::string>* out)
    {
        auto* m = new Marker();
        m->setName(name);
        m->out_ = out;
        m->autorelease();
        return m;
    }
    // Nothing is painted: the name goes into the shared list and the opacity passed in is kept.
    // That is why a 4 x 4 frame is enough for the tests that visit markers.
    void draw(Rasterizer&, const Affine&, float opacity) override
    {
        out_->push_back(name());
        lastOpacity = opacity;
    }
    // -1 lies outside the range of opacities, so a marker that was not drawn can be told from one
    // drawn at 0.
    float lastOpacity = -1.f;

private:
    std::vector<std::string>* out_ = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    // The director is one instance shared by the whole process, so it is reset before and after a
    // test to keep one test's setup out of the next.
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
};

// The tolerance absorbs float rounding from rotations and scales. The title names the failing
// table row, since the rows share these four checks.
void expectRect(const Rect& r, float x, float y, float w, float h, const char* title)
{
    const float eps = 1e-3f;
    EXPECT_NEAR(r.origin.x, x, eps) << title;
    EXPECT_NEAR(r.origin.y, y, eps) << title;
    EXPECT_NEAR(r.size.width, w, eps) << title;
    EXPECT_NEAR(r.size.height, h, eps) << title;
}

} // namespace

// Worked rows: at scale 2 the 100 x 50 box becomes 200 x 100 and its middle stays at (100, 100),
// giving the origin (0, 50). Turned 90 degrees clockwise about (0, 0), corner (100, 0) lands on
// (0, -100) and (0, 50) on (50, 0), giving {0, -100, 50, 100}. The square at 45 degrees reaches
// half its diagonal, 50 * 1.41421 = 70.7107, to each side. The banner row keeps 720 * (1 -
// 100/720) = 620 of its height.
TEST_F(NodeTest, BoundingBoxUnderAnchorScaleRotationAndFlip)
{
    struct Case {
        const char* title;
        bool atAnchor; // false: layer-style, the bottom-left corner at the position
        Size size;
        Vec2 anchor, position;
        float sx, sy, rotation;
        bool flip, visible;
        Rect expected;
    };
    // clang-format off
    const Case cases[] = {
        {"plain node, anchor 0", false, {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, false, true, {10, 20, 100, 50}},
        {"centred anchor at position", true, {100, 50}, {.5f, .5f}, {100, 100}, 1, 1, 0, false, true, {50, 75, 100, 50}},
        {"centred, scale 2", true, {100, 50}, {.5f, .5f}, {100, 100}, 2, 2, 0, false, true, {0, 50, 200, 100}},
        {"anchor 0, scale y 0.5", true, {100, 50}, {0, 0}, {0, 0}, 1, .5f, 0, false, true, {0, 0, 100, 25}},
        {"centred, rotation 90", true, {100, 50}, {.5f, .5f}, {100, 100}, 1, 1, 90, false, true, {75, 50, 50, 100}},
        {"anchor 0, rotation 90 turns clockwise", true, {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, false, true, {0, -100, 50, 100}},
        {"centred square, rotation 45", true, {100, 100}, {.5f, .5f}, {0, 0}, 1, 1, 45, false, true,
         {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
        {"flip mirrors the picture, not the box", true, {100, 50}, {0, 0}, {5, 5}, 1, 1, 0, true, true, {5, 5, 100, 50}},
        {"negative scale x mirrors about the anchor", true, {100, 50}, {.5f, .5f}, {100, 100}, -1, 1, 0, false, true,
         {50, 75, 100, 50}},
        {"invisible keeps its box", true, {100, 50}, {.5f, .5f}, {100, 100}, 1, 1, 0, false, false, {50, 75, 100, 50}},
        {"layer: corner at the position", false, {100, 50}, {.5f, .5f}, {10, 10}, 1, 1, 0, false, true, {10, 10, 100, 50}},
        {"layer: scale pivots on the centre", false, {100, 50}, {.5f, .5f}, {0, 0}, .5f, .5f, 0, false, true,
         {25, 12.5f, 50, 25}},
        {"layer: banner room squeezes to the bottom", false, {960, 720}, {0, 0}, {0, 0}, 1, 1.f - 100.f / 720.f, 0,
         false, true, {0, 0, 960, 620}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new node for each row, so no setting carries over from the row before.
        Node* n = Node::create();
        // When false, the position places the unscaled bottom-left corner, while the anchor still
        // serves as the pivot. At scale 0.5 about (50, 25), the 100 x 50 box therefore starts at
        // (25, 12.5).
        n->setAnchorAtPosition(c.atAnchor);
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setFlipX(c.flip);
        n->setVisible(c.visible);
        expectRect(n->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height, c.title);
    }
}

TEST_F(NodeTest, DefaultsOfNodesLayersScenesAndSprites)
{
    // Set before the layer and the scene are created, because their default content size is
    // expected to equal the frame size.
    Director::instance().setFrameSize(1024, 768);
    Node* n = Node::create();
    EXPECT_EQ(n->anchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(n->anchorAtPosition());
    Layer* l = Layer::create();
    EXPECT_EQ(l->anchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(l->anchorAtPosition());
    EXPECT_EQ(l->contentSize(), Size(1024, 768));
    Scene* s = Scene::create();
    EXPECT_FALSE(s->anchorAtPosition());
    EXPECT_EQ(s->contentSize(), Size(1024, 768));
    // A picture that does not exist still yields a usable sprite, with its defaults in place and
    // the path as its name.
    Sprite* sp = Sprite::create("no/such/picture.png");
    EXPECT_EQ(sp->anchorPoint(), Vec2(.5f, .5f));
    EXPECT_EQ(sp->name(), "no/such/picture.png");
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndAReorderIsANewArrival)
{
    std::vector<std::string> drawn;
    Marker* root = Marker::create("root", &drawn);
    // The root has no parent to own it, so the test takes a reference here and gives it back at
    // the end.
    root->retain();
    Marker* a = Marker::create("a", &drawn);
    root->addChild(a, 0);
    root->addChild(Marker::create("b", &drawn), -1);
    root->addChild(Marker::create("c", &drawn), 1);
    root->addChild(Marker::create("d", &drawn), 0);
    Marker* e = Marker::create("e", &drawn);
    root->addChild(e, -1);
    Marker* b = static_cast<Marker*>(root->getChildByName("b"));

    Frame frame(4, 4);
    Rasterizer raster(frame);
    // The list is cleared first because markers append on each visit; otherwise a second call
    // would also return the earlier order.
    auto order = [&] {
        drawn.clear();
        root->visit(raster, Affine::identity(), 1.f);
        std::string s;
        for (const auto& n : drawn) s += n + " ";
        return s;
    };
    // Negative z draws before the parent itself, zero and above after it. Equal z keeps arrival
    // order: b before e at -1, a before d at 0.
    EXPECT_EQ(order(), "b e root a d c ");
    root->reorderChild(a, 0); // same z, but now the latest arrival
    EXPECT_EQ(order(), "b e root d a c ");
    root->reorderChild(b, -1);
    EXPECT_EQ(order(), "e b root d a c ");
    // Going from -1 to 5 carries e across its parent, from behind the root to in front of c at z
    // 1.
    root->reorderChild(e, 5);
    EXPECT_EQ(order(), "b root d a c e ");
    e->setVisible(false); // an invisible node and its subtree are skipped
    e->addChild(Marker::create("under-e", &drawn));
    EXPECT_EQ(order(), "b root d a c ");
    root->release();
}

TEST_F(NodeTest, OpacityMultipliesDownTheTree)
{
    std::vector<std::string> drawn;
    Marker* root = Marker::create("root", &drawn);
    root->retain();
    Marker* mid = Marker::create("mid", &drawn);
    Marker* leaf = Marker::create("leaf", &drawn);
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(51);
    Frame frame(4, 4);
    Rasterizer raster(frame);
    root->visit(raster, Affine::identity(), 1.f);
    // The leaf keeps its default opacity, so its product is 128/255 * 51/255, about 0.502 * 0.2 =
    // 0.1004. The root sees its own factor alone.
    EXPECT_NEAR(leaf->lastOpacity, 128.f / 255.f * 0.2f, 1e-5f);
    EXPECT_NEAR(root->lastOpacity, 128.f / 255.f, 1e-5f);
    root->release();
}

TEST_F(NodeTest, WorldTransformAndConversionThroughTheTree)
{
    Layer* layer = Layer::create();
    layer->retain();
    layer->setScaleY(0.5f); // anchor (0, 0): squeezed towards the bottom
    Node* n = Node::create();
    n->setPosition(100, 200);
    layer->addChild(n);
    // The point is first moved by the node's position to (110, 210), then the layer halves y,
    // giving (110, 105). Scaling before moving would give y = 205.
    const Vec2 w = n->convertToWorldSpace(Vec2(10, 10));
    EXPECT_NEAR(w.x, 110.f, 1e-4f);
    EXPECT_NEAR(w.y, 105.f, 1e-4f);
    const Vec2 back = n->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10.f, 1e-4f);
    EXPECT_NEAR(back.y, 10.f, 1e-4f);
    layer->release();
}

TEST_F(NodeTest, TagsNamesAndRemovalReleaseChildren)
{
    // Counts are compared with this starting value, so objects already alive do not matter.
    const auto before = Ref::liveCount();
    Node* root = Node::create();
    root->retain();
    Node* child = Node::create();
    child->setName("child");
    root->addChild(child, 3, 77);
    EXPECT_EQ(root->getChildByTag(77), child);
    EXPECT_EQ(root->getChildByName("child"), child);
    EXPECT_EQ(child->zOrder(), 3);
    EXPECT_EQ(child->parent(), root);
    // Removal drops the parent's reference, but the one left by create() stays in the autorelease
    // pool, so the child is counted until the pool is drained.
    root->removeChildByTag(77);
    EXPECT_EQ(root->getChildByTag(77), nullptr);
    root->removeChildByTag(77);                 // gone already: nothing happens
    Director::instance().drawFrame(1.f / 60.f); // drains the pool
    // The root is the one object left: its pooled reference is gone too, and the test's own
    // retain() keeps it alive until the release below.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    root->release();
    EXPECT_EQ(Ref::liveCount(), before);
}
