#include "render/Rasterizer.h"
#include "base/AutoreleasePool.h"
#include "render/Frame.h"
#include "render/KeptFilteredRows.h"
#include "render/Texture.h"

#include "DrawnQuads.h"
#include "NoiseFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

using namespace engine;

namespace {

Frame solidFrame(int w, int h, Color4B c)
{
    Frame f(w, h);
    f.clear(c);
    return f;
}

// '#' for a drawn pixel, '.' for an untouched one, top row first.
std::string coverage(const Frame& f)
{
    std::string out;
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) out += f.pixel(x, y).a ? '#' : '.';
        out += '\n';
    }
    return out;
}

int maxChannelDifference(const Frame& a, const Frame& b)
{
    int worst = 0;
    for (size_t i = 0; i < static_cast<size_t>(a.width()) * a.height() * 4; ++i) {
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    }
    return worst;
}

// A textured quad drawn by the fast paths and by the reference.
struct QuadCase {
    const char* name;
    Texture* texture;
    Affine toWindow;
    Color4F modulate;
    BlendMode blend;
    bool flipX;
    Rect source; // empty: the whole texture
};

// What draw does over copies of background by the fast paths (eight or four pixels at a time)
// and by the reference: the largest channel difference between the two, and whether the fast
// paths drew anything.
struct FastAgainstReference {
    int difference;
    bool drew;
};

template <class Draw>
FastAgainstReference drawnBothWays(const Frame& background, bool wideLanes, Draw draw)
{
    Frame fast = background;
    Frame reference = background;
    Rasterizer fastRaster(fast, inWideLanes(wideLanes));
    Rasterizer referenceRaster(reference, byReference());
    draw(fastRaster);
    draw(referenceRaster);
    return {maxChannelDifference(fast, reference), maxChannelDifference(fast, background) != 0};
}

// c over background: the fast paths within rounding of the reference, and something drawn.
void expectFastMatchesReference(const QuadCase& c, const Frame& background, bool wideLanes)
{
    QuadDraw q = wholeTexture(c.texture, c.toWindow);
    if (c.source.size.width > 0) {
        q.source = c.source;
        q.local = Rect(0, 0, c.source.size.width, c.source.size.height);
    }
    q.modulate = c.modulate;
    q.blend = c.blend;
    q.flipX = c.flipX;
    const FastAgainstReference r =
        drawnBothWays(background, wideLanes, [&](Rasterizer& raster) { raster.drawQuad(q); });
    EXPECT_LE(r.difference, 2) << c.name << (wideLanes ? "" : ", four pixels at a time");
    EXPECT_TRUE(r.drew) << c.name << " drew nothing";
}

class RasterizerTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

} // namespace

TEST_F(RasterizerTest, QuadCoversPixelsWhoseCentresLieInside)
{
    Texture* tex = Texture::createWithFrame(solidFrame(4, 4, {255, 255, 255, 255}), "");
    const struct {
        Rect local;
        Affine toWindow;
        const char* expected;
    } cases[] = {
        // 1.4 .. 4.6 across takes the centres 1.5 .. 4.5; 0.6 .. 2.6 up takes the rows whose
        // window centres are 1.5 and 2.5, frame rows 1 and 2 from the top.
        {Rect(0, 0, 3.2f, 2.f), Affine::translation(1.4f, 0.6f), "......\n.####.\n.####.\n......\n"},
        // An edge through pixel centres: the left and bottom ones are in, the right and top out.
        {Rect(0, 0, 2.f, 2.f), Affine::translation(0.5f, 0.5f), "......\n......\n##....\n##....\n"},
        // Half off the frame: clipped, not wrapped.
        {Rect(0, 0, 4.f, 4.f), Affine::translation(-2.f, 2.f), "##....\n##....\n......\n......\n"},
        // A diamond: the square turned by 45 degrees about its centre (3, 2).
        {Rect(-1.5f, -1.5f, 3.f, 3.f), Affine::translation(3.f, 2.f) * Affine::rotation(45.f),
         "..##..\n.####.\n.####.\n..##..\n"},
        // Too thin to reach any centre.
        {Rect(0, 0, 0.4f, 4.f), Affine::translation(1.55f, 0.f), "......\n......\n......\n......\n"},
    };
    for (const auto& c : cases) {
        for (bool reference : {false, true}) {
            Frame target(6, 4);
            Rasterizer raster(target, byReference(reference));
            QuadDraw q = wholeTexture(tex, c.toWindow);
            q.local = c.local;
            raster.drawQuad(q);
            EXPECT_EQ(coverage(target), c.expected) << (reference ? "reference" : "fast");
        }
    }
}

TEST_F(RasterizerTest, QuadsSharingAnEdgeLeaveNoSeamAndNoDoubleLine)
{
    // Four translucent strips side by side (as the road joins them) and a fan of turned quads
    // sharing edges: every covered pixel is drawn exactly once, so it holds one layer of
    // alpha 128 and nothing is left empty inside.
    Texture* tex = Texture::createWithFrame(solidFrame(8, 8, {255, 255, 255, 128}), "");
    const float widths[] = {7.3f, 5.f, 9.7f, 3.25f};
    for (float angle : {0.f, 17.f, 90.f, 200.f}) {
        for (bool reference : {false, true}) {
            Frame target(40, 40);
            Rasterizer raster(target, byReference(reference));
            const Affine base = Affine::translation(20.3f, 19.6f) * Affine::rotation(angle);
            float x = -12.f;
            for (float w : widths) {
                QuadDraw q = wholeTexture(tex, base);
                q.local = Rect(x, -6.1f, w, 6.1f); // a lower row of strips
                raster.drawQuad(q);
                q.local = Rect(x, 0.f, w, 5.5f); // and an upper row sharing their top edge
                raster.drawQuad(q);
                x += w;
            }
            int drawn = 0;
            for (int y = 0; y < 40; ++y) {
                for (int px = 0; px < 40; ++px) {
                    const uint8_t a = target.pixel(px, y).a;
                    ASSERT_TRUE(a == 0 || a == 128)
                        << "angle " << angle << " at " << px << "," << y << " alpha " << int(a);
                    drawn += a != 0;
                }
            }
            // The union is a 25.25 x 11.6 rectangle: its area in pixels, give or take its rim.
            EXPECT_NEAR(drawn, 25.25 * 11.6, 25.25 + 11.6) << "angle " << angle;
        }
    }
}

TEST_F(RasterizerTest, FastPathsMatchTheReference)
{
    Texture* translucent = Texture::createWithFrame(noiseFrame(13, 11, 7, false), "");
    Texture* opaque = Texture::createWithFrame(noiseFrame(13, 11, 8, true), "");
    const Color4F white{1, 1, 1, 1};
    // clang-format off
    const QuadCase cases[] = {
        {"opaque copy", opaque, Affine::translation(3, 4), white, BlendMode::Normal, false, {}},
        {"translucent copy", translucent, Affine::translation(3, 4), white, BlendMode::Normal, false, {}},
        {"half-pixel offset", translucent, Affine::translation(3.5f, 4.25f), white, BlendMode::Normal, false, {}},
        {"scaled up", translucent, Affine::translation(2.3f, 1.1f) * Affine::scaling(1.6875f, 1.6875f), white, BlendMode::Normal, false, {}},
        {"scaled down", opaque, Affine::translation(5.7f, 6.2f) * Affine::scaling(0.75f, 0.6f), white, BlendMode::Normal, false, {}},
        {"flipped", translucent, Affine::translation(4.2f, 3.f), white, BlendMode::Normal, true, {}},
        {"faded", opaque, Affine::translation(3.4f, 4.6f), {1, 1, 1, 0.4f}, BlendMode::Normal, false, {}},
        {"tinted", translucent, Affine::translation(3.f, 4.f), {0.2f, 0.9f, 0.5f, 0.7f}, BlendMode::Normal, false, {}},
        {"additive", translucent, Affine::translation(3.3f, 4.8f), {1, 0.5f, 0.25f, 0.8f}, BlendMode::Additive, false, {}},
        {"rotated 30", translucent, Affine::translation(12, 10) * Affine::rotation(30) * Affine::translation(-6.5f, -5.5f), white, BlendMode::Normal, false, {}},
        {"rotated 90", opaque, Affine::translation(12, 10) * Affine::rotation(90) * Affine::translation(-6.5f, -5.5f), white, BlendMode::Normal, false, {}},
        {"rotated, scaled, faded, additive", translucent, Affine::translation(11, 9) * Affine::rotation(-47) * Affine::scaling(1.25f, 0.8f), {1, 1, 1, 0.55f}, BlendMode::Additive, false, {}},
        {"rotated and flipped", opaque, Affine::translation(12, 12) * Affine::rotation(160), white, BlendMode::Normal, true, {}},
        {"part of the texture", translucent, Affine::translation(2.6f, 3.1f) * Affine::scaling(2, 2), white, BlendMode::Normal, false, Rect(3, 2, 5, 4.5f)},
    };
    // clang-format on
    const Frame background = noiseFrame(26, 24, 99, false);
    for (bool wideLanes : {true, false}) {
        for (const auto& c : cases) expectFastMatchesReference(c, background, wideLanes);
    }
}

TEST_F(RasterizerTest, FastPathsMatchTheReferenceOnLargeQuads)
{
    // Quads big enough for every fast path to run in whole blocks and at their ends: scale 1
    // across read straight from the rows, magnified and shrunk rows filtered once and reused,
    // rows longer than a stepping run, a clear band to skip, pictures one texel wide, mirrored
    // ones, a cell of an atlas, and quads that end on the frame's last pixels.
    Frame picture = noiseFrame(40, 30, 11, false);
    for (int y = 8; y < 14; ++y) std::fill(picture.row(y), picture.row(y) + 40 * 4, 0); // clear band
    Texture* noise = Texture::createWithFrame(picture, "");
    Texture* opaque = Texture::createWithFrame(noiseFrame(40, 30, 12, true), "");
    // Opaque on the left, translucent on the right: blocks of both kinds and blocks across.
    Frame halves = noiseFrame(40, 30, 15, false);
    const Frame opaqueHalf = noiseFrame(40, 30, 16, true);
    for (int y = 0; y < 30; ++y) std::copy_n(opaqueHalf.row(y), 17 * 4, halves.row(y));
    Texture* partlyOpaque = Texture::createWithFrame(halves, "");
    Texture* column = Texture::createWithFrame(noiseFrame(1, 9, 13, false), "");
    Texture* row = Texture::createWithFrame(noiseFrame(9, 1, 14, true), "");
    const Color4F white{1, 1, 1, 1};
    const Color4F warm{1, 0.6f, 0.3f, 0.7f};
    // clang-format off
    const QuadCase cases[] = {
        {"scale 1, between texels", noise, Affine::translation(20.37f, 15.61f), white, BlendMode::Normal, false, {}},
        {"scale 1, tinted, additive", noise, Affine::translation(101.8f, 40.3f), warm, BlendMode::Additive, false, {}},
        {"scale 1, faded, opaque picture", opaque, Affine::translation(7.5f, 60.2f), {1, 1, 1, 0.6f}, BlendMode::Normal, false, {}},
        {"magnified", noise, Affine::translation(-13.3f, -5.8f) * Affine::scaling(3.7f, 2.9f), white, BlendMode::Normal, false, {}},
        {"magnified, tinted, additive", noise, Affine::translation(30.2f, 2.4f) * Affine::scaling(1.6875f, 1.6875f), warm, BlendMode::Additive, false, {}},
        {"magnified, partly opaque", partlyOpaque, Affine::translation(180.3f, 30.6f) * Affine::scaling(2.f, 1.6875f), white, BlendMode::Normal, false, {}},
        {"shrunk", opaque, Affine::translation(50.6f, 70.1f) * Affine::scaling(0.37f, 0.43f), white, BlendMode::Normal, false, {}},
        {"opaque, magnified, cut by the frame's left and lower edges", opaque, Affine::translation(-9.6f, -7.1f) * Affine::scaling(2.f, 1.6875f), white, BlendMode::Normal, false, {}},
        {"opaque, magnified, an odd width cut by the right and upper edges", opaque, Affine::translation(341.3f, 110.4f) * Affine::scaling(2.3f, 1.9f), white, BlendMode::Normal, false, {}},
        {"mirrored both ways", noise, Affine::translation(150.4f, 95.2f) * Affine::scaling(-2.3f, -1.9f), {1, 1, 1, 0.8f}, BlendMode::Normal, true, {}},
        {"one texel wide, stretched", column, Affine::translation(60.3f, 10.7f) * Affine::scaling(23.f, 9.5f), white, BlendMode::Normal, false, {}},
        {"one texel high, stretched", row, Affine::translation(3.2f, 30.9f) * Affine::scaling(31.f, 40.f), warm, BlendMode::Normal, false, {}},
        {"an atlas cell, magnified", noise, Affine::translation(40.1f, 20.6f) * Affine::scaling(4.2f, 4.2f), white, BlendMode::Normal, false, Rect(10, 5, 20, 15)},
        {"rotated, rows longer than a run", noise, Affine::translation(200, 90) * Affine::rotation(4) * Affine::scaling(9.3f, 1.7f) * Affine::translation(-20, -15), white, BlendMode::Normal, false, {}},
        {"rotated, magnified, faded", noise, Affine::translation(160, 80) * Affine::rotation(33) * Affine::scaling(2.6f, 2.6f) * Affine::translation(-20, -15), {1, 1, 1, 0.55f}, BlendMode::Normal, false, {}},
        {"rotated, shrunk, tinted, additive", opaque, Affine::translation(90, 60) * Affine::rotation(-71) * Affine::scaling(0.45f, 0.7f), warm, BlendMode::Additive, false, {}},
        {"rotated atlas cell, mirrored", noise, Affine::translation(250, 50) * Affine::rotation(128) * Affine::scaling(3.1f, 2.2f), white, BlendMode::Normal, true, Rect(4, 3, 17, 12)},
        {"rotated one texel wide", column, Affine::translation(120, 100) * Affine::rotation(21) * Affine::scaling(30.f, 7.f), white, BlendMode::Normal, false, {}},
        {"ending on the frame's last pixels", noise, Affine::translation(399.f - 40 * 2.5f + 0.3f, -0.4f) * Affine::scaling(2.5f, 2.5f), warm, BlendMode::Normal, false, {}},
        {"rotated over the frame's corner", noise, Affine::translation(395, 4) * Affine::rotation(15) * Affine::scaling(2.2f, 2.2f), white, BlendMode::Additive, false, {}},
    };
    // clang-format on
    const Frame background = noiseFrame(400, 160, 98, false);
    for (bool wideLanes : {true, false}) {
        for (const auto& c : cases) expectFastMatchesReference(c, background, wideLanes);
    }
    // Solid fills over long rows, upright and turned.
    const struct {
        Affine toWindow;
        Color4F colour;
        BlendMode blend;
    } fills[] = {
        {Affine::translation(3.3f, 2.7f), {0.2f, 0.4f, 0.9f, 0.45f}, BlendMode::Normal},
        {Affine::translation(150, 20) * Affine::rotation(-12), {1.f, 0.7f, 0.1f, 0.3f}, BlendMode::Additive},
    };
    for (bool wideLanes : {true, false}) {
        for (const auto& f : fills) {
            const FastAgainstReference r = drawnBothWays(background, wideLanes, [&](Rasterizer& raster) {
                raster.fillQuad(Rect(0, 0, 390, 120), f.toWindow, f.colour, f.blend);
            });
            EXPECT_LE(r.difference, 2) << "fill" << (wideLanes ? "" : ", four pixels at a time");
            EXPECT_TRUE(r.drew) << "fill drew nothing";
        }
    }
}

TEST_F(RasterizerTest, UprightQuadsDrawTheSameBytesInBothLaneWidths)
{
    // Eight pixels at a time must give exactly what four at a time give: particle-sized quads
    // of 1 to 9 pixels and larger ones, magnified as a 1920 x 1080 window magnifies the design,
    // mirrored, shrunk, tinted, additive, opaque and partly opaque, some cut by the frame's edges.
    Frame halves = noiseFrame(32, 32, 21, false);
    const Frame solid = noiseFrame(32, 32, 22, true);
    for (int y = 0; y < 32; ++y) std::copy_n(solid.row(y), 13 * 4, halves.row(y));
    Texture* partlyOpaque = Texture::createWithFrame(halves, "");
    Texture* opaque = Texture::createWithFrame(noiseFrame(32, 32, 23, true), "");
    const struct {
        const char* name;
        Texture* texture;
        Color4F modulate;
        BlendMode blend;
        bool flipX;
    } kinds[] = {
        {"partly opaque", partlyOpaque, {1, 1, 1, 1}, BlendMode::Normal, false},
        {"opaque", opaque, {1, 1, 1, 1}, BlendMode::Normal, false},
        {"opaque, mirrored", opaque, {1, 1, 1, 1}, BlendMode::Normal, true},
        {"tinted, additive", partlyOpaque, {1, 0.55f, 0.2f, 0.8f}, BlendMode::Additive, false},
        {"faded, additive", partlyOpaque, {1, 1, 1, 0.45f}, BlendMode::Additive, false},
    };
    const Frame background = noiseFrame(160, 90, 97, false);
    for (const auto& kind : kinds) {
        // Widths of twice the side and one more, so that rows end on every count of pixels
        // past the last whole eight.
        for (float side = 1; side <= 40; side += side < 9 ? 0.5f : 3.5f) {
            for (const Vec2 at : {Vec2(20.3f, 30.6f), Vec2(-3.4f, 80.7f), Vec2(150.2f, -2.9f)}) {
                Frame frames[2] = {background, background};
                for (int wideLanes = 0; wideLanes < 2; ++wideLanes) {
                    Rasterizer raster(frames[wideLanes], inWideLanes(wideLanes == 1));
                    QuadDraw q = wholeTexture(kind.texture, Affine::translation(at.x, at.y) *
                                                                Affine::scaling(side / 16.f, side * 1.6875f / 32.f));
                    q.local = Rect(0, 0, 32, 32);
                    q.modulate = kind.modulate;
                    q.blend = kind.blend;
                    q.flipX = kind.flipX;
                    raster.drawQuad(q);
                }
                EXPECT_EQ(maxChannelDifference(frames[0], frames[1]), 0)
                    << kind.name << ", " << side << " px at " << at.x << "," << at.y;
            }
        }
    }
}

TEST_F(RasterizerTest, APictureDrawnAgainReadsItsKeptRowsAsFilteredAfresh)
{
    // Large pictures magnified as a 1920 x 1080 window magnifies the design keep their rows
    // filtered from one drawing to the next; each drawing must give the bytes it gives when
    // every row is filtered afresh: again in place, moved up and down (the same columns, other
    // rows, some cut by the frame), faded, another picture of the same size in the same place,
    // an opaque one, and moved across (other columns).
    Texture* first = retainedTexture(noiseFrame(300, 40, 31, false));
    Texture* second = retainedTexture(noiseFrame(300, 40, 32, false));
    Texture* opaque = retainedTexture(noiseFrame(300, 40, 33, true));
    const struct {
        Texture* texture;
        Vec2 at;
        float opacity;
        // clang-format off
    } drawings[] = {
        {first, {10.3f, 20.6f}, 1}, {first, {10.3f, 20.6f}, 1},   {first, {10.3f, 20.6f}, 1},
        {first, {10.3f, 61.1f}, 1}, {first, {10.3f, -30.2f}, 1},  {first, {10.3f, 20.6f}, 0.5f},
        {second, {10.3f, 20.6f}, 1}, {opaque, {10.3f, 20.6f}, 1}, {opaque, {10.3f, 20.6f}, 1},
        {opaque, {10.3f, 95.4f}, 1}, {first, {10.67f, 20.6f}, 1}, {first, {10.67f, 20.6f}, 1},
    };
    // clang-format on
    const Frame background = noiseFrame(560, 120, 98, false);
    for (bool wideLanes : {true, false}) {
        letGoOfKeptFilteredRows();
        for (std::size_t i = 0; i < std::size(drawings); ++i) {
            beginKeptFilteredRowsFrame(); // a drawing a frame
            QuadDraw q = wholeTexture(drawings[i].texture, Affine::translation(drawings[i].at.x, drawings[i].at.y) *
                                                               Affine::scaling(1.6875f, 1.6875f));
            q.modulate = {1, 1, 1, drawings[i].opacity};
            Frame drawn[2] = {background, background};
            for (int keep = 0; keep < 2; ++keep) {
                RasterOptions options = inWideLanes(wideLanes);
                options.keptFilteredRows = keep == 1;
                Rasterizer(drawn[keep], options).drawQuad(q);
            }
            EXPECT_EQ(firstDifferentRow(drawn[0], drawn[1]), -1)
                << "drawing " << i << (wideLanes ? "" : ", four pixels at a time");
        }
        EXPECT_GT(keptFilteredRowBytes(), 0u) << "nothing was kept";
        letGoOfKeptFilteredRows();
        EXPECT_EQ(keptFilteredRowBytes(), 0u) << "the kept rows were not let go of";
    }
    for (Texture* t : {first, second, opaque}) t->release();
}

TEST_F(RasterizerTest, APicturePulsingOrDrawnWithoutKeptRowsKeepsNone)
{
    // A pulse comes back to the same sizes, but never to the size of the frame before: keeping
    // its rows would fill memory with rows read once. A rasterizer told not to keep rows keeps
    // none of a picture that stands still.
    Texture* picture = retainedTexture(noiseFrame(300, 40, 34, false));
    RasterOptions noKeptRows;
    noKeptRows.keptFilteredRows = false;
    const struct {
        const char* name;
        float scales[3];
        RasterOptions options;
    } cases[] = {
        {"pulsing", {1.6875f, 1.75f, 1.8125f}, {}},
        {"standing still, kept rows off", {1.6875f, 1.6875f, 1.6875f}, noKeptRows},
    };
    Frame frame = noiseFrame(600, 120, 99, false);
    for (const auto& c : cases) {
        letGoOfKeptFilteredRows();
        for (int i = 0; i < 12; ++i) {
            beginKeptFilteredRowsFrame();
            const float scale = c.scales[i % 3];
            Rasterizer(frame, c.options)
                .drawQuad(wholeTexture(picture, Affine::translation(10.3f, 20.6f) * Affine::scaling(scale, scale)));
        }
        EXPECT_EQ(keptFilteredRowBytes(), 0u) << c.name;
    }
    picture->release();
}

TEST_F(RasterizerTest, BlendModesMatchHandComputedValues)
{
    // Destination (100, 50, 200, 255); a texel of straight (255, 128, 0) at alpha 0.5 is
    // (128, 64, 0, 128) premultiplied.
    const Color4B dst{100, 50, 200, 255};
    const struct {
        const char* name;
        BlendMode blend;
        float opacity;
        Color4B expected;
    } cases[] = {
        // over: s + d * (1 - 128/255)
        {"normal", BlendMode::Normal, 1.f, {128 + 50, 64 + 25, 0 + 100, 255}},
        // half opacity halves the premultiplied source: (64, 32, 0, 64); d * (1 - 64/255)
        {"normal at half opacity", BlendMode::Normal, 0.5f, {64 + 75, 32 + 37, 0 + 150, 255}},
        // additive adds the premultiplied source and cuts at 255
        {"additive", BlendMode::Additive, 1.f, {228, 114, 200, 255}},
        {"additive at half opacity", BlendMode::Additive, 0.5f, {164, 82, 200, 255}},
    };
    Frame texel(1, 1);
    texel.clear({255, 128, 0, 128});
    Texture* tex = Texture::createWithFrame(texel, "");
    for (const auto& c : cases) {
        for (bool reference : {false, true}) {
            Frame target = solidFrame(2, 2, dst);
            Rasterizer raster(target, byReference(reference));
            QuadDraw q = wholeTexture(tex, Affine::scaling(2, 2));
            q.modulate = {1, 1, 1, c.opacity};
            q.blend = c.blend;
            raster.drawQuad(q);
            const Color4B got = target.pixel(1, 1);
            const char* path = reference ? "reference" : "fast";
            EXPECT_NEAR(got.r, c.expected.r, 1) << c.name << " " << path;
            EXPECT_NEAR(got.g, c.expected.g, 1) << c.name << " " << path;
            EXPECT_NEAR(got.b, c.expected.b, 1) << c.name << " " << path;
            EXPECT_EQ(got.a, c.expected.a) << c.name << " " << path;
        }
    }
}

TEST_F(RasterizerTest, BilinearSamplingBlendsNeighboursAndClampsAtTheEdges)
{
    // Two texels, black and white, stretched over 8 pixels: pixel centres at 0.5 .. 7.5 map to
    // texel-centre positions -0.375 .. 1.375 across; those beyond the texel centres clamp.
    Frame pair(2, 1);
    pair.data()[3] = 255;
    std::fill(pair.data() + 4, pair.data() + 8, 255);
    Texture* tex = Texture::createWithFrame(pair, "");
    const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (bool reference : {false, true}) {
        Frame target(8, 1);
        Rasterizer raster(target, byReference(reference));
        QuadDraw q = wholeTexture(tex, Affine::scaling(4, 1));
        raster.drawQuad(q);
        for (int x = 0; x < 8; ++x) {
            EXPECT_NEAR(target.pixel(x, 0).r, expected[x], 1) << x << (reference ? " reference" : " fast");
            EXPECT_EQ(target.pixel(x, 0).a, 255) << x;
        }
    }
}

TEST_F(RasterizerTest, RotationByNinetyDegreesTurnsThePictureClockwise)
{
    // A 2 x 1 picture, red on the left and blue on the right, turned clockwise about its
    // bottom-left corner: its left end is now on top.
    Frame pic(2, 1);
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(px, px + 8, pic.data());
    Texture* tex = Texture::createWithFrame(pic, "");
    for (bool reference : {false, true}) {
        Frame target(1, 2);
        Rasterizer raster(target, byReference(reference));
        raster.drawQuad(wholeTexture(tex, Affine::translation(0, 2) * Affine::rotation(90)));
        EXPECT_EQ(target.pixel(0, 0), (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(target.pixel(0, 1), (Color4B{0, 0, 255, 255}));
    }
}

TEST_F(RasterizerTest, SourceRectanglesCountFromTheBottomAndFlipMirrorsThem)
{
    // A 1 x 4 column, rows from the top: red, green, blue, white. The source (0, 0, 1, 2) is
    // its lower half, blue over white.
    Frame pic(1, 4);
    const Color4B rows[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 4; ++y) std::copy(&rows[y].r, &rows[y].r + 4, pic.row(y));
    Texture* tex = Texture::createWithFrame(pic, "");
    Frame target(1, 2);
    Rasterizer raster(target);
    QuadDraw q = wholeTexture(tex, Affine::identity());
    q.source = Rect(0, 0, 1, 2);
    q.local = Rect(0, 0, 1, 2);
    raster.drawQuad(q);
    EXPECT_EQ(target.pixel(0, 0), rows[2]);
    EXPECT_EQ(target.pixel(0, 1), rows[3]);

    // Flip x: a 3 x 1 picture drawn mirrored.
    Frame strip(3, 1);
    const uint8_t px[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    std::copy(px, px + 12, strip.data());
    Texture* stripTex = Texture::createWithFrame(strip, "");
    for (bool reference : {false, true}) {
        Frame out(3, 1);
        Rasterizer r(out, byReference(reference));
        QuadDraw f = wholeTexture(stripTex, Affine::identity());
        f.flipX = true;
        r.drawQuad(f);
        EXPECT_EQ(out.pixel(0, 0), (Color4B{0, 0, 255, 255}));
        EXPECT_EQ(out.pixel(2, 0), (Color4B{255, 0, 0, 255}));
    }
}

TEST_F(RasterizerTest, FillQuadBlendsAStraightAlphaColour)
{
    const struct {
        const char* name;
        Color4F colour;
        BlendMode blend;
        Color4B expected;
    } cases[] = {
        {"opaque", {0.f, 0.f, 0.f, 1.f}, BlendMode::Normal, {0, 0, 0, 255}},
        // black at one half over (200, 100, 40): the fade overlay's midpoint look
        {"half black", {0.f, 0.f, 0.f, 0.5f}, BlendMode::Normal, {100, 50, 20, 255}},
        {"additive", {1.f, 0.5f, 0.f, 0.2f}, BlendMode::Additive, {251, 126, 40, 255}},
        // out-of-range colours are clamped, not wrapped
        {"clamped", {3.f, -1.f, 0.5f, 7.f}, BlendMode::Normal, {255, 0, 128, 255}},
    };
    for (const auto& c : cases) {
        for (bool reference : {false, true}) {
            Frame target = solidFrame(3, 3, {200, 100, 40, 255});
            Rasterizer raster(target, byReference(reference));
            raster.fillQuad(Rect(0, 0, 3, 3), Affine::identity(), c.colour, c.blend);
            const Color4B got = target.pixel(1, 1);
            EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
            EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
            EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
            EXPECT_EQ(got.a, c.expected.a) << c.name;
        }
    }
}

TEST_F(RasterizerTest, DegenerateQuadsDrawNothing)
{
    Texture* tex = Texture::createWithFrame(solidFrame(4, 4, {255, 255, 255, 255}), "");
    const Affine transforms[] = {Affine::scaling(0, 1), Affine::scaling(1, 0), Affine::translation(1e30f, 0),
                                 Affine::translation(-3e9f, 2e9f), Affine{NAN, 0, 0, 1, 0, 0}};
    for (const Affine& t : transforms) {
        Frame target(8, 8);
        Rasterizer raster(target);
        raster.drawQuad(wholeTexture(tex, t));
        raster.fillQuad(Rect(0, 0, 4, 4), t, {1, 1, 1, 1});
        EXPECT_EQ(coverage(target).find('#'), std::string::npos);
    }
    Frame target(8, 8);
    Rasterizer raster(target);
    QuadDraw none;
    raster.drawQuad(none); // no texture
    QuadDraw clear = wholeTexture(tex, Affine::identity());
    clear.modulate.a = 0.f;
    raster.drawQuad(clear);
    EXPECT_EQ(coverage(target).find('#'), std::string::npos);
}
