// Sprites keep their size across pictures; progress bars uncover part of theirs.
#include "scene/Sprite.h"
#include "director/Director.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/ProgressBar.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Registers a solid opaque picture of w x h under key.
void solidTexture(const std::string& key, int w, int h, Color4B c)
{
    // The frame is moved into the texture, so f must not be used after the registration.
    Frame f(w, h);
    f.clear(c);
    TextureCache::instance().addTexture(key, Texture::createWithFrame(std::move(f), key));
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures are registered anew for each test because TearDown empties the whole cache,
        // under the same keys that the tests hand to create() and setTexture().
        Director::instance().reset();
        solidTexture("t/red.png", 40, 20, {255, 0, 0, 255});
        solidTexture("t/big.png", 80, 80, {0, 0, 255, 255});
    }
    void TearDown() override
    {
        Director::instance().reset();
        TextureCache::instance().removeAll();
    }
};

} // namespace

TEST_F(SpriteTest, ContentSizeComesFromThePictureAndSurvivesReplacement)
{
    Sprite* s = Sprite::create("t/red.png");
    s->setPosition(100, 100);
    EXPECT_EQ(s->contentSize(), Size(40, 20));
    EXPECT_EQ(s->texturePath(), "t/red.png");
    // Taken before the switch to an 80 x 80 picture, so the last check shows that neither size nor
    // place followed the new picture.
    const Rect box = s->boundingBox();
    s->setTexture("t/big.png");
    EXPECT_EQ(s->texturePath(), "t/big.png");
    EXPECT_EQ(s->contentSize(), Size(40, 20));
    EXPECT_EQ(s->boundingBox(), box);
}

TEST_F(SpriteTest, DrawsItsPictureStretchedTintedAndFaded)
{
    Frame frame(100, 100);
    Rasterizer raster(frame);
    raster.clear({0, 0, 0, 255});
    Sprite* s = Sprite::create("t/red.png");
    // With the anchor in the lower left corner the position is that corner, so the scaled picture
    // covers x 10..90 and window y 10..50.
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(10, 10);
    s->setScale(2.f); // 80 x 40 at (10, 10)
    s->setColor({128, 255, 255});
    s->setOpacity(255);
    s->visit(raster, Affine::identity(), 1.f);
    // Row 0 is the top: window y 30 is row 69.
    const Color4B inside = frame.pixel(50, 69);
    // Tinting multiplies the channels: 255 * 128 / 255 = 128, with 2 allowed for rounding, while
    // green stays 0 because the picture has none.
    EXPECT_NEAR(inside.r, 128, 2);
    EXPECT_EQ(inside.g, 0);
    // x 95 lies right of the edge at 90; in the next check row 95 is window y 4, below the edge at
    // 10.
    EXPECT_EQ(frame.pixel(95, 69), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(50, 95), (Color4B{0, 0, 0, 255}));
}

TEST_F(SpriteTest, ProgressBarUncoversByMidpointAndChangeRate)
{
    struct Case {
        const char* title;
        Vec2 mid, rate;
        float percent;
        Rect expected; // normalised
    };
    // On an axis with rate 1 the visible share is percent / 100 and starts at midpoint * (1 -
    // share): midpoint 1 at 30 % gives 0.7, midpoint 0.5 at 50 % gives 0.25. An axis with rate 0
    // shows whole. At 0 % the rectangle is zero in both directions, even along the axis with rate
    // 0.
    const Case cases[] = {
        {"grows upward from the bottom", {0.5f, 0}, {0, 1}, 30, {0, 0, 1, 0.3f}},
        {"grows downward from the top", {0.5f, 1}, {0, 1}, 30, {0, 0.7f, 1, 0.3f}},
        {"grows right from the left", {0, 0.5f}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"grows left from the right", {1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"grows outward from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"both axes from a corner", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
        {"full", {0.5f, 0}, {0, 1}, 100, {0, 0, 1, 1}},
        {"empty", {0.5f, 0}, {0, 1}, 0, {0, 0, 0, 0}},
        {"clamped above 100", {0.5f, 0}, {0, 1}, 250, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = ProgressBar::create("t/red.png");
        bar->setMidpoint(c.mid);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        const Rect f = bar->visibleFraction();
        EXPECT_NEAR(f.minX(), c.expected.minX(), 1e-5f) << c.title;
        EXPECT_NEAR(f.minY(), c.expected.minY(), 1e-5f) << c.title;
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-5f) << c.title;
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-5f) << c.title;
    }
}

TEST_F(SpriteTest, ProgressBarDrawsOnlyTheLowerPartWhenGrowingUpward)
{
    Frame frame(100, 100);
    Rasterizer raster(frame);
    raster.clear({0, 0, 0, 255});
    ProgressBar* bar = ProgressBar::create("t/big.png"); // 80 x 80
    EXPECT_EQ(bar->contentSize(), Size(80, 80));
    EXPECT_EQ(bar->percentage(), 0.f);
    bar->setPosition(50, 50); // centred anchor: covers 10..90
    bar->setMidpoint(Vec2(0.5f, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->visit(raster, Affine::identity(), 1.f);
    // Row 85 is window y 14, inside the strip that 25 % uncovers later, so black here really means
    // that nothing was drawn.
    EXPECT_EQ(frame.pixel(50, 85), (Color4B{0, 0, 0, 255})) << "0 % draws nothing";
    bar->setPercentage(25); // window y 10..30
    bar->visit(raster, Affine::identity(), 1.f);
    // A quarter of 80 is 20, so the strip ends at window y 30: row 80 is y 19, inside, and row 60
    // is y 39, above it. The frame needs no clearing in between because the first visit left it
    // black.
    EXPECT_EQ(frame.pixel(50, 100 - 20), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(frame.pixel(50, 100 - 40), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(bar->boundingBox(), Rect(10, 10, 80, 80)) << "the box does not depend on the percentage";
}
