/*
 * Draws very small scene trees into frames a few pixels in size and compares single pixels with
 * values worked out by hand. Most tests call visit on a node with a rasterizer bound to a black
 * frame, so no window or director takes part. The fade test instead goes through the director
 * singleton, whose state builds up from one drawFrame to the next. Nodes and textures come from
 * the autorelease pool, which is drained between cases and again after each test.
 */
#include "base/AutoreleasePool.h"
#include "director/Director.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/ProgressBar.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A picture of w x h whose rows, from the top, have the given colours (all opaque).
Texture* rowsTexture(int w, const std::vector<Color4B>& rows)
{
    Frame f(w, static_cast<int>(rows.size()));
    for (int y = 0; y < f.height(); ++y) {
        // Four bytes are copied starting at r, so this relies on Color4B holding r, g, b and a
        // next to each other in that order.
        for (int x = 0; x < w; ++x) std::copy(&rows[y].r, &rows[y].r + 4, f.row(y) + x * 4);
    }
    return Texture::createWithFrame(std::move(f), "rows");
}

Frame blackFrame(int w, int h)
{
    Frame f(w, h);
    // Over opaque black a white texel's opacity can be read straight from the red channel: opacity
    // 128 leaves about 128.
    f.clear({0, 0, 0, 255});
    return f;
}

class SceneDrawingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The reset comes before the drain so that references it leaves to the pool are dropped
        // here and not carried into the next test.
        Director::instance().reset();
        AutoreleasePool::instance().drain();
    }
};

} // namespace

TEST_F(SceneDrawingTest, OpacityMultipliesDownTheTree)
{
    const struct {
        uint8_t parent, child;
        // Opacities multiply as fractions of 255: 128 x 128 / 255 is about 64, and a parent at 0
        // hides a child at 255.
        int expected; // white over black
    } cases[] = {{255, 255, 255}, {128, 255, 128}, {128, 128, 64}, {0, 255, 0}, {255, 51, 51}};
    for (const auto& c : cases) {
        Node* parent = Node::create();
        parent->setOpacity(c.parent);
        Sprite* child = Sprite::createWithTexture(rowsTexture(4, {{255, 255, 255, 255}, {255, 255, 255, 255}}));
        child->setOpacity(c.child);
        // The position is the sprite's centre, so a 4 x 2 picture at (2, 1) covers the whole
        // frame.
        child->setPosition(2.f, 1.f);
        parent->addChild(child);
        Frame frame = blackFrame(4, 2);
        Rasterizer raster(frame);
        parent->visit(raster, Affine::identity(), 1.f);
        EXPECT_NEAR(frame.pixel(1, 1).r, c.expected, 1) << int(c.parent) << " x " << int(c.child);
        // Nothing but the pool owns the parent, so draining here ends this case's tree before the
        // next one is built.
        AutoreleasePool::instance().drain();
    }
}

TEST_F(SceneDrawingTest, InvisibleSubtreesAreSkippedAndFlipMirrorsASprite)
{
    // A 2 x 1 picture, red left and blue right.
    Frame pic(2, 1);
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(px, px + 8, pic.data());
    for (bool flip : {false, true}) {
        Sprite* s = Sprite::createWithTexture(Texture::createWithFrame(pic, "pair"));
        // Centred at (1, 0.5), the 2 x 1 picture puts one texel exactly on each pixel, which is
        // why the colours can be compared without a tolerance.
        s->setPosition(1.f, 0.5f);
        s->setFlipX(flip);
        Frame frame = blackFrame(2, 1);
        Rasterizer raster(frame);
        s->visit(raster, Affine::identity(), 1.f);
        const Color4B left = frame.pixel(0, 0), right = frame.pixel(1, 0);
        const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        EXPECT_EQ(left, flip ? blue : red) << flip;
        EXPECT_EQ(right, flip ? red : blue) << flip;

        Node* hidden = Node::create();
        hidden->setVisible(false);
        // This is the sprite that has just drawn red or blue at pixel (0, 0), so black there can
        // only come from the hidden parent.
        hidden->addChild(s);
        Frame none = blackFrame(2, 1);
        Rasterizer r2(none);
        hidden->visit(r2, Affine::identity(), 1.f);
        EXPECT_EQ(none.pixel(0, 0), (Color4B{0, 0, 0, 255}));
        AutoreleasePool::instance().drain();
    }
}

TEST_F(SceneDrawingTest, ABarGrowingUpwardShowsTheLowerPartOfItsPicture)
{
    // The water level: change rate (0, 1), midpoint (0.5, 0). A 2 x 4 picture with rows (top
    // first) red, green, blue, white fills the frame; at p % only its lower p % shows.
    const std::vector<Color4B> rows = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    const Color4B black{0, 0, 0, 255};
    const struct {
        float percentage;
        std::vector<Color4B> expected; // frame rows from the top
    } cases[] = {
        {0.f, {black, black, black, black}},
        {50.f, {black, black, rows[2], rows[3]}},
        {100.f, {rows[0], rows[1], rows[2], rows[3]}},
    };
    for (const auto& c : cases) {
        Sprite* picture = Sprite::createWithTexture(rowsTexture(2, rows));
        ProgressBar* bar = ProgressBar::create(picture);
        bar->setBarChangeRate(Vec2(0.f, 1.f));
        // Scene y points up, so midpoint y 0 is the bottom edge and the bar grows from there. At
        // 50 % two of the four rows show, the blue and the white one.
        bar->setMidpoint(Vec2(0.5f, 0.f));
        bar->setPercentage(c.percentage);
        bar->setPosition(1.f, 2.f);
        Frame frame = blackFrame(2, 4);
        Rasterizer raster(frame);
        bar->visit(raster, Affine::identity(), 1.f);
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(frame.pixel(0, y), c.expected[y]) << c.percentage << " % row " << y;
            EXPECT_EQ(frame.pixel(1, y), c.expected[y]) << c.percentage << " % row " << y;
        }
        AutoreleasePool::instance().drain();
    }
}

TEST_F(SceneDrawingTest, TheFadeOfASceneReplacementIsBlackAtItsMidpoint)
{
    Director& director = Director::instance();
    director.reset();
    director.setFrameSize(16.f, 8.f);
    const auto colourScene = [](Color4B colour) {
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(rowsTexture(16, std::vector<Color4B>(8, colour)));
        s->setPosition(8.f, 4.f);
        scene->addChild(s);
        return scene;
    };
    director.runWithScene(colourScene({200, 200, 200, 255}));
    director.drawFrame(1.f / 60.f);
    EXPECT_EQ(director.frame().pixel(3, 3), (Color4B{200, 200, 200, 255}));

    // At 1/60 s a frame, 0.8 s lasts 48 frames: 24 to darken the old scene and 24 to bring up the
    // new one. Frame 12 gives about 200 / 2 = 100 red and frame 36 about 250 / 2 = 125 blue; the
    // ranges allow 20 either way.
    director.replaceScene(colourScene({0, 0, 250, 255}), 0.8f);
    const struct {
        int frames; // after the replacement was asked for
        int minRed, maxRed, minBlue, maxBlue;
    } timeline[] = {
        {12, 80, 120, 80, 120}, // a quarter in: the old grey scene half dark
        {24, 0, 0, 0, 0},       // the midpoint: black
        {36, 0, 0, 105, 145},   // three quarters: the new blue scene half dark
        {60, 0, 0, 250, 250},   // after the fade: the new scene as it is
    };
    int done = 0;
    for (const auto& t : timeline) {
        // The frame counts in the table are totals since the replacement, so done carries over and
        // each row draws only the difference. Rows must stay in ascending order.
        for (; done < t.frames; ++done) director.drawFrame(1.f / 60.f);
        const Color4B p = director.frame().pixel(3, 3);
        EXPECT_GE(p.r, t.minRed) << t.frames;
        EXPECT_LE(p.r, t.maxRed) << t.frames;
        EXPECT_GE(p.b, t.minBlue) << t.frames;
        EXPECT_LE(p.b, t.maxBlue) << t.frames;
        EXPECT_EQ(p.a, 255);
    }
}
