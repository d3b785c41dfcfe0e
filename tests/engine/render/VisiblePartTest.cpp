// A sprite draws only the part of its picture that shows; the pixels must be those of the
// whole picture drawn, under every kind of placement the game uses.
#include "base/AutoreleasePool.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace engine;

namespace {

// A w x h picture, clear except for premultiplied noise over [x0, x1) x [row0, row1), rows
// counted from the top.
Frame pictureWithMargins(int w, int h, int x0, int x1, int row0, int row1, unsigned seed)
{
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    Frame f(w, h);
    for (int row = row0; row < row1; ++row) {
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = f.row(row) + x * 4;
            // Alpha runs from 1 to 255 and is never 0, so each texel in the box shows and the box
            // is exactly the visible area.
            const unsigned a = 1 + rng() % 255;
            // Scaling by a / 255 keeps each colour at or below its alpha, as premultiplied pixels
            // require: with alpha 100 the largest value is 255 * 100 / 255 = 100.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((rng() % 256) * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return f;
}

class VisiblePartTest : public ::testing::Test {
protected:
    // Textures and sprites made by a test live in the pool until here, so a texture created before
    // a loop stays valid through all of its cases.
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(VisiblePartTest, TheVisibleRectangleIsTheShowingPixelsWithAClearBorder)
{
    struct Case {
        const char* what;
        int w, h, x0, x1, row0, row1;
        Rect expected; // bottom-left origin
    };
    const int b = Texture::kVisibleBorder;
    // Rows count from the top but the rectangle from the bottom: art in rows 5 to 15 of 30 starts
    // at y = 30 - 15 = 15, less the border. The border is cut off at the picture's edge, so art in
    // a corner gains it on two sides only. The entry with y = 2 - b holds for borders of up to 2
    // texels; a wider one would be cut off there and need new numbers.
    const Case cases[] = {
        {"centred art", 40, 30, 10, 20, 5, 15, Rect(10 - b, 15 - b, 10 + 2 * b, 10 + 2 * b)},
        {"art at the top-left corner", 40, 30, 0, 5, 0, 4, Rect(0, 26 - b, 5 + b, 4 + b)},
        {"art to the bottom-right edge", 40, 30, 38, 40, 29, 30, Rect(38 - b, 0, 2 + b, 1 + b)},
        {"art everywhere", 16, 8, 0, 16, 0, 8, Rect(0, 0, 16, 8)},
        {"an odd width, art in the last column", 13, 6, 12, 13, 2, 3, Rect(12 - b, 3 - b, 1 + b, 1 + 2 * b)},
        {"an odd width, art in the first column", 13, 6, 0, 1, 5, 6, Rect(0, 0, 1 + b, 1 + b)},
        {"one texel wide", 1, 9, 0, 1, 4, 7, Rect(0, 2 - b, 1, 3 + 2 * b)},
        {"nothing shows", 16, 8, 0, 0, 0, 0, Rect()},
    };
    for (const Case& c : cases) {
        Texture* t = Texture::createWithFrame(pictureWithMargins(c.w, c.h, c.x0, c.x1, c.row0, c.row1, 7), "");
        EXPECT_EQ(t->visibleRect(), c.expected) << c.what;
    }
}

TEST_F(VisiblePartTest, OnlyPicturesWithEveryAlpha255AreOpaque)
{
    struct Case {
        const char* what;
        int w, h;
        // The odd widths and the last texel matter because a scan that takes several texels at a
        // time could miss the remainder of a row.
        int x, row; // the one texel made translucent, or -1
        bool opaque;
    };
    // clang-format off
    const Case cases[] = {
        {"all opaque, even width", 8, 3, -1, -1, true},
        {"all opaque, odd width", 7, 3, -1, -1, true},
        {"one texel wide", 1, 5, -1, -1, true},
        {"the last texel of an odd row", 7, 3, 6, 2, false},
        {"the first texel", 8, 3, 0, 0, false},
        {"one texel wide, the last one", 1, 5, 0, 4, false},
        {"in the middle", 9, 9, 4, 4, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        Frame f(c.w, c.h);
        f.clear({200, 100, 50, 255});
        // Alpha is the fourth byte of a texel, and 254 is the closest value to opaque that must
        // still count as translucent.
        if (c.x >= 0) f.row(c.row)[c.x * 4 + 3] = 254;
        EXPECT_EQ(Texture::createWithFrame(f, "")->isOpaque(), c.opaque) << c.what;
    }
    // No texel here has an alpha below 255, yet a picture without pixels must not be reported as
    // opaque.
    EXPECT_FALSE(Texture::createWithFrame(Frame(), "")->isOpaque()) << "an empty picture";
}

TEST_F(VisiblePartTest, ASpriteDrawsTheSamePixelsAsItsWholePicture)
{
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        bool flip;
        BlendMode blend;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"upright at scale 1", 1.f, 1.f, 0.f, false, BlendMode::Normal, 255},
        {"flipped", 1.f, 1.f, 0.f, true, BlendMode::Normal, 255},
        {"enlarged", 2.25f, 1.7f, 0.f, false, BlendMode::Normal, 200},
        {"shrunk a lot", 0.2f, 0.3f, 0.f, true, BlendMode::Normal, 255},
        {"squeezed", 1.f, 0.84375f, 0.f, false, BlendMode::Normal, 255},
        {"turned", 1.f, 1.f, 33.f, false, BlendMode::Normal, 255},
        {"turned, shrunk and flipped", 0.6f, 0.8f, -120.f, true, BlendMode::Normal, 128},
        {"additive and enlarged", 1.5f, 1.5f, 10.f, false, BlendMode::Additive, 255},
    };
    Texture* picture = Texture::createWithFrame(pictureWithMargins(120, 90, 37, 71, 12, 60, 3), "art");
    // If nothing were trimmed, both drawings below would use the full picture and their agreement
    // would prove nothing, so the test stops here.
    ASSERT_LT(picture->visibleRect().size.width, 120.f);
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        // The fractional position keeps texels off the pixel grid, so pixels along the edge of the
        // art depend on how it is sampled.
        sprite->setPosition(100.3f, 80.6f);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flip);
        sprite->setBlendMode(c.blend);
        sprite->setOpacity(c.opacity);

        Frame trimmed(200, 160);
        trimmed.clear({30, 60, 90, 255});
        Rasterizer trimmedRaster(trimmed);
        sprite->visit(trimmedRaster, Affine::identity(), 1.f);

        // The whole picture over the whole content box, as drawn before trimming.
        Frame whole(200, 160);
        whole.clear({30, 60, 90, 255});
        Rasterizer wholeRaster(whole);
        QuadDraw q;
        q.texture = picture;
        q.source = Rect(0, 0, 120, 90);
        q.local = Rect(0, 0, sprite->contentSize().width, sprite->contentSize().height);
        // The sprite has no parent and is visited with the identity, so its own transform is the
        // complete path to the window.
        q.toWindow = sprite->nodeToParentTransform();
        // Opacity enters through alpha alone, as a fraction: 200 becomes 200 / 255, about 0.78.
        q.modulate = Color4F{1.f, 1.f, 1.f, c.opacity / 255.f};
        q.blend = c.blend;
        q.flipX = c.flip;
        wholeRaster.drawQuad(q);

        int differing = 0;
        // All four channels of the 200 x 160 pixels are compared byte for byte with no tolerance,
        // so a rounding difference of 1 already fails.
        for (int i = 0; i < 200 * 160 * 4; ++i) differing += trimmed.data()[i] != whole.data()[i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

} // namespace
