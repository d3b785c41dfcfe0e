// The clear map of a picture, and turned pictures drawn with and without passing over what it
// shows to be clear: the same bytes, whatever the angle, scale, blend and tint.
#include "render/ClearTexelMap.h"
#include "base/AutoreleasePool.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using Texel = std::pair<int, int>; // column, row from the top

// A clear w x h picture with the given texels showing: premultiplied colour, alpha 200.
Frame islands(int w, int h, const std::vector<Texel>& shown)
{
    Frame f(w, h);
    for (const auto& [x, y] : shown) {
        uint8_t* p = f.row(y) + x * 4;
        p[0] = 190;
        p[1] = 120;
        p[2] = 40;
        p[3] = 200;
    }
    return f;
}

// Whether the window of block (bx, by) holds a texel that is not clear, counted texel by texel.
bool windowShows(const Frame& f, int bx, int by)
{
    const int span = ClearTexelMap::kBlock * ClearTexelMap::kWindow;
    for (int y = by * ClearTexelMap::kBlock; y < std::min(f.height(), by * ClearTexelMap::kBlock + span); ++y) {
        for (int x = bx * ClearTexelMap::kBlock; x < std::min(f.width(), bx * ClearTexelMap::kBlock + span); ++x) {
            const uint8_t* p = f.row(y) + x * 4;
            if (p[0] | p[1] | p[2] | p[3]) return true;
        }
    }
    return false;
}

class ClearTexelMapTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

} // namespace

TEST_F(ClearTexelMapTest, AWindowIsClearExactlyWhenNoTexelInItShows)
{
    const int b = ClearTexelMap::kBlock;
    struct Case {
        const char* what;
        int w, h;
        std::vector<Texel> shown;
    };
    const Case cases[] = {
        {"one texel in a clear field", 40, 32, {{19, 14}}},
        {"texels either side of a block corner", 40, 32, {{b - 1, b - 1}, {3 * b, 3 * b}}},
        {"the picture's four corners", 37, 29, {{0, 0}, {36, 0}, {0, 28}, {36, 28}}},
        {"a picture not a whole number of blocks", 13, 10, {{12, 9}}},
        {"a picture narrower than a block", 3, 21, {{1, 11}}},
    };
    for (const Case& c : cases) {
        const Frame f = islands(c.w, c.h, c.shown);
        const ClearTexelMap map(f);
        ASSERT_FALSE(map.empty()) << c.what;
        ASSERT_EQ(map.columns(), (c.w + b - 1) / b) << c.what;
        ASSERT_EQ(map.rows(), (c.h + b - 1) / b) << c.what;
        for (int by = 0; by < map.rows(); ++by) {
            for (int bx = 0; bx < map.columns(); ++bx) {
                EXPECT_EQ(map.windowClear(bx, by), !windowShows(f, bx, by)) << c.what << ": block " << bx << "," << by;
            }
        }
    }
}

TEST_F(ClearTexelMapTest, ColourWithoutAlphaShowsAndPicturesWithFewClearWindowsHaveNoMap)
{
    // Additive drawing adds a texel's colour whatever its alpha: it is not clear.
    Frame tinted(16, 16);
    tinted.row(7)[7 * 4 + 1] = 30;
    const ClearTexelMap map(tinted);
    ASSERT_FALSE(map.empty());
    EXPECT_FALSE(map.windowClear(1, 1));
    EXPECT_TRUE(map.windowClear(3, 3));

    // A 40 x 40 picture has 100 windows; a clear square in its corner 4n + 8 texels a side
    // clears n x n of them, and the map is kept from a fifth of them on.
    for (const auto& [side, kept] : {std::pair{24, false}, std::pair{28, true}}) {
        Frame corner(40, 40);
        corner.clear({0, 0, 0, 1});
        for (int y = 0; y < side; ++y) std::fill(corner.row(y), corner.row(y) + side * 4, 0);
        EXPECT_EQ(ClearTexelMap(corner).empty(), !kept) << "a clear corner " << side << " texels a side";
    }

    // A faint texel every few columns and rows leaves no window clear.
    Frame dotted(48, 48);
    for (int y = 0; y < 48; y += 5) {
        for (int x = 0; x < 48; x += 5) dotted.row(y)[x * 4 + 3] = 1;
    }
    EXPECT_TRUE(ClearTexelMap(dotted).empty());
    EXPECT_TRUE(ClearTexelMap(Frame()).empty());
    EXPECT_FALSE(ClearTexelMap(dotted).windowClear(0, 0));

    // Opaque pictures carry no map; a wholly clear one is clear everywhere.
    Frame opaque(20, 20);
    opaque.clear({10, 20, 30, 255});
    EXPECT_TRUE(Texture::createWithFrame(opaque, "")->clearTexels().empty());
    const ClearTexelMap clear(Frame(20, 20));
    EXPECT_TRUE(clear.windowClear(0, 0));
    EXPECT_TRUE(clear.windowClear(4, 4));
}

TEST_F(ClearTexelMapTest, TurnedPicturesDrawTheSameBytesWhetherOrNotTheyPassOverClearRuns)
{
    // Clear but for islands: single texels in the open, at block corners and on every edge, a
    // texel with colour and no alpha, and a band of noise like a ray.
    const int w = 72, h = 56;
    Frame picture = islands(w, h,
                            {{30, 20},
                             {3, 3},
                             {4, 4},
                             {11, 12},
                             {12, 11},
                             {0, 0},
                             {w - 1, 0},
                             {0, h - 1},
                             {w - 1, h - 1},
                             {35, 0},
                             {0, 30},
                             {w - 1, 33},
                             {40, h - 1}});
    picture.row(44)[50 * 4 + 2] = 90;
    std::mt19937 rng(5);
    for (int y = 30; y < 36; ++y) {
        for (int x = 8 + y; x < 20 + y; ++x) {
            uint8_t* p = picture.row(y) + x * 4;
            const unsigned a = 1 + rng() % 255;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((rng() % 256) * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    Texture* texture = Texture::createWithFrame(picture, "");
    ASSERT_FALSE(texture->clearTexels().empty());

    Frame background(240, 200);
    for (int i = 0; i < 240 * 200 * 4; ++i) background.data()[i] = static_cast<uint8_t>(rng());
    for (int i = 3; i < 240 * 200 * 4; i += 4) background.data()[i] = 255;

    struct Case {
        float angle, scaleX, scaleY;
        BlendMode blend;
        Color4F modulate;
    };
    const Case cases[] = {
        {7.f, 1.f, 1.f, BlendMode::Normal, {1, 1, 1, 1}},
        {33.f, 2.7f, 2.7f, BlendMode::Normal, {1, 1, 1, 0.6f}},
        {90.f, 1.f, 1.f, BlendMode::Additive, {1, 1, 1, 1}},
        {145.f, 2.f, 1.6875f, BlendMode::Additive, {1, 0.5f, 0.2f, 0.8f}},
        {-60.f, 0.6f, 0.6f, BlendMode::Normal, {0.3f, 0.9f, 0.6f, 1}}, // eights reach too far
        {200.f, 0.4f, 0.5f, BlendMode::Normal, {1, 1, 1, 1}},          // so do fours
        {-1.f, 3.3f, 2.1f, BlendMode::Additive, {1, 1, 1, 0.05f}},
    };
    for (bool wideLanes : {true, false}) {
        for (const Case& c : cases) {
            const std::string name = "angle " + std::to_string(c.angle) + (wideLanes ? "" : ", four pixels at a time");
            QuadDraw q;
            q.texture = texture;
            q.source = Rect(0, 0, float(w), float(h));
            q.local = Rect(-w / 2.f, -h / 2.f, float(w), float(h));
            q.toWindow =
                Affine::translation(120.3f, 99.6f) * Affine::rotation(c.angle) * Affine::scaling(c.scaleX, c.scaleY);
            q.blend = c.blend;
            q.modulate = c.modulate;
            Frame frames[3] = {background, background, background};
            for (int k = 0; k < 3; ++k) {
                RasterOptions options;
                options.wideLanes = wideLanes;
                options.clearSkipping = k == 0;
                options.referenceOnly = k == 2;
                Rasterizer(frames[k], options).drawQuad(q);
            }
            int differing = 0, worst = 0, drawn = 0;
            for (int i = 0; i < 240 * 200 * 4; ++i) {
                differing += frames[0].data()[i] != frames[1].data()[i];
                worst = std::max(worst, std::abs(int(frames[0].data()[i]) - int(frames[2].data()[i])));
                drawn += frames[0].data()[i] != background.data()[i];
            }
            EXPECT_EQ(differing, 0) << name;
            EXPECT_LE(worst, 2) << name;
            EXPECT_GT(drawn, 0) << name << " drew nothing";
        }
    }
}
