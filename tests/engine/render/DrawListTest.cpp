/*
 * Checks that drawing recorded in a DrawList and replayed gives, byte for byte, what immediate
 * drawing gives, however the frame is cut into bands. A Rasterizer built with a list records
 * commands instead of touching its frame; replay then draws them into a frame, by a range of rows
 * or on a BandPool. Expected frames come from passing the same drawing function a Rasterizer
 * without a list, over a copy of the same background. Some tests also ask the list which commands
 * or rows it leaves out as covered, and one follows the lifetime of a recorded picture.
 */
#include "bench/render/PeerScene.h"

#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "render/BandPool.h"
#include "render/DrawList.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include "DrawnQuads.h"
#include "NoiseFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The size check comes first so that memcmp reads only bytes both frames have. Width is widened to
// size_t before the multiplication, which keeps the byte count out of int arithmetic.
bool sameBytes(const Frame& a, const Frame& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

// Holds two 40 x 30 pictures for the length of a test, one translucent and one opaque, because
// replay may drop what lies under an opaque picture but not what shows through a translucent one.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame picture = noiseFrame(40, 30, 11, false);
        for (int y = 8; y < 14; ++y) std::fill(picture.row(y), picture.row(y) + 40 * 4, 0); // clear rows
        noise_ = retainedTexture(std::move(picture));
        opaque_ = retainedTexture(noiseFrame(40, 30, 12, true));
    }
    // Gives back the references retainedTexture took, then drains the pool so that its own hold on
    // the textures does not carry over into the next test.
    void TearDown() override
    {
        noise_->release();
        opaque_->release();
        AutoreleasePool::instance().drain();
    }

    // Quads that start and end inside bands and cross their edges: at scale 1 between texels,
    // magnified (filtered rows reused down several frame rows), shrunk, mirrored, turned, tinted
    // and additive, partly off the frame, and solid fills, upright and turned.
    void drawMixture(Rasterizer& raster) const
    {
        const Color4F warm{1, 0.6f, 0.3f, 0.7f};
        raster.drawQuad(wholeTexture(noise_, Affine::translation(10.37f, 7.61f)));
        // The picture grows to 148 x 87 and starts at -13.3, -5.8, so on a 160 x 53 frame it is
        // cut at the left, the bottom and the top.
        raster.drawQuad(wholeTexture(noise_, Affine::translation(-13.3f, -5.8f) * Affine::scaling(3.7f, 2.9f)));
        raster.drawQuad(wholeTexture(opaque_, Affine::translation(50.6f, 20.1f) * Affine::scaling(0.37f, 0.43f)));
        // Negative scales make the quad extend left and down from its translation: 40 columns at
        // -2.3 span x 58.4 to 150.4. flipX is set on top of that, so both ways of mirroring meet
        // in one draw.
        QuadDraw mirrored =
            wholeTexture(noise_, Affine::translation(150.4f, 95.2f) * Affine::scaling(-2.3f, -1.9f), {1, 1, 1, 0.8f});
        mirrored.flipX = true;
        raster.drawQuad(mirrored);
        // Read from the right: the picture's middle moves to the origin, the picture is enlarged
        // and turned about it, and the result is put at 60, 40.
        raster.drawQuad(wholeTexture(noise_, Affine::translation(60, 40) * Affine::rotation(33) *
                                                 Affine::scaling(2.6f, 2.6f) * Affine::translation(-20, -15)));
        raster.drawQuad(wholeTexture(opaque_,
                                     Affine::translation(90, 30) * Affine::rotation(-71) * Affine::scaling(1.45f, 0.7f),
                                     warm, BlendMode::Additive));
        raster.drawQuad(wholeTexture(noise_, Affine::translation(100.8f, 50.3f) * Affine::scaling(1.6875f, 1.6875f),
                                     warm, BlendMode::Additive));
        raster.fillQuad(Rect(0, 0, 70, 33), Affine::translation(3.3f, 2.7f), {0.2f, 0.4f, 0.9f, 0.45f});
        raster.fillQuad(Rect(0, 0, 50, 20), Affine::translation(80, 10) * Affine::rotation(-12),
                        {1.f, 0.7f, 0.1f, 0.3f}, BlendMode::Additive);
        raster.fillQuad(Rect(0, 0, 9, 41), Affine::translation(120.5f, 5.2f), {0.1f, 0.8f, 0.3f, 1.f});
    }

    // What the immediate drawing of draw gives over background.
    static Frame drawnAtOnce(const Frame& background, const std::function<void(Rasterizer&)>& draw,
                             const RasterOptions& options = {})
    {
        // Works on a copy, so the caller can start further frames from the same background. The
        // rasterizer gets no list and therefore draws straight into this frame.
        Frame frame = background;
        Rasterizer raster(frame, options);
        draw(raster);
        return frame;
    }

    // Set in SetUp; the fixture owns one reference to each until TearDown.
    Texture* noise_ = nullptr;
    Texture* opaque_ = nullptr;
};

} // namespace

// Replays one recording per lane setting at six band heights. The lane option goes to the
// recording rasterizer, as replay takes no options of its own, and it has to match the one used
// for the expected frame.
TEST_F(DrawListTest, BandsOfAnyHeightInAnyOrderGiveTheBytesOfTheWholeFrame)
{
    // 53 rows: no band height divides them evenly except 1 and 53.
    const Frame background = noiseFrame(160, 53, 98, false);
    const auto draw = [this](Rasterizer& r) { drawMixture(r); };
    for (bool wideLanes : {true, false}) {
        const Frame expected = drawnAtOnce(background, draw, inWideLanes(wideLanes));
        DrawList list;
        Frame recorded = background;
        Rasterizer raster(recorded, list, inWideLanes(wideLanes));
        draw(raster);
        ASSERT_TRUE(sameBytes(recorded, background)) << "recording drew";
        for (int bandRows : {1, 2, 3, 7, 13, 53}) {
            Frame frame = background;
            // Last band first: no band may lean on the rows drawn before it.
            for (int first = (background.height() - 1) / bandRows * bandRows; first >= 0; first -= bandRows) {
                // With bands of 7 rows, first starts at 52 / 7 * 7 = 49, so this asks for rows 49
                // to 55 although the frame ends at row 52; then come 42 to 48 and so on down to 0
                // to 6. Replay has to accept a last row beyond the frame.
                list.replay(frame, first, first + bandRows - 1);
            }
            EXPECT_EQ(firstDifferentRow(frame, expected), -1)
                << "bands of " << bandRows << " rows" << (wideLanes ? "" : ", four pixels at a time");
        }
    }
}

// Each scene is recorded once and replayed fifteen times, three for each thread count, so replay
// must leave the list fit for another pass. The order in which threads finish their bands must not
// show in the bytes.
TEST_F(DrawListTest, EveryThreadCountGivesTheBytesOfTheWholeFrame)
{
    const Frame noise = noiseFrame(160, 53, 98, false);
    const bench::PeerScene small(240, 160);
    // The peer scene at its own size, a few steps in, over the black a frame starts from.
    bench::PeerScene full(960, 640);
    for (int step = 0; step < 3; ++step) full.step(1.f / 60.f);
    Frame black(960, 640);
    black.clear({0, 0, 0, 255});
    // The backgrounds are held by reference and the lambdas refer to small and full, so those
    // locals have to outlive this table.
    const struct {
        const char* name;
        const Frame& background;
        std::function<void(Rasterizer&)> draw;
    } scenes[] = {
        {"mixture", noise, [this](Rasterizer& r) { drawMixture(r); }},
        {"peer scene", noise, [&](Rasterizer& r) { small.draw(r); }},
        {"peer scene at its size", black, [&](Rasterizer& r) { full.draw(r); }},
    };
    for (const auto& scene : scenes) {
        const Frame expected = drawnAtOnce(scene.background, scene.draw);
        DrawList list;
        Frame recorded = scene.background;
        Rasterizer raster(recorded, list);
        scene.draw(raster);
        for (int threads : {1, 2, 3, 4, 7}) {
            BandPool pool(threads);
            for (int run = 0; run < 3; ++run) { // a pool drawing frame after frame
                // Each run starts from a new copy of the background; blending over the previous
                // run's result would change the bytes.
                Frame frame = scene.background;
                list.replay(frame, pool);
                EXPECT_EQ(firstDifferentRow(frame, expected), -1)
                    << scene.name << ", " << threads << " threads, run " << run;
            }
        }
    }
}

// Each case adds one last command to the same three and asks firstShown whether the earlier ones
// are dropped. Hiding needs the whole frame covered by pixels that replace what is there: a tint
// of 0.9 in one channel, alpha 0.99, additive blending or one missing column each rule it out. The
// replayed bytes are compared in both outcomes, so a cover claimed wrongly can also show as a
// differing row.
TEST_F(DrawListTest, OnlyAnOpaquePictureDrawnAsItIsHidesWhatLiesUnder)
{
    const int w = 64, h = 48;
    const Affine whole = Affine::scaling(w / 40.f, h / 30.f); // the 40 x 30 pictures over the frame
    const Color4F white{1, 1, 1, 1};
    const struct {
        const char* name;
        std::function<void(Rasterizer&)> last;
        bool hides;
        // clang-format off
    } cases[] = {
        {"opaque picture over the frame", [&](Rasterizer& r) { r.drawQuad(wholeTexture(opaque_, whole)); }, true},
        {"turned opaque picture past every edge",
         [&](Rasterizer& r) {
             // Scaled to 120 x 120 and centred on the frame, the picture reaches at least 60 from
             // the middle in every direction, while the frame's corners are 40 away, so turning it
             // leaves no corner bare.
             r.drawQuad(wholeTexture(opaque_, Affine::translation(32, 24) * Affine::rotation(20) * Affine::scaling(3, 4) *
                                                    Affine::translation(-20, -15)));
         },
         true},
        {"opaque fill over the frame", [&](Rasterizer& r) { r.fillQuad(Rect(0, 0, w, h), Affine::identity(), {0.3f, 0.2f, 0.1f, 1.f}); }, true},
        {"a clear", [&](Rasterizer& r) { r.clear({10, 20, 30, 128}); }, true},
        {"tinted", [&](Rasterizer& r) { r.drawQuad(wholeTexture(opaque_, whole, {1, 0.9f, 1, 1})); }, false},
        {"faded a little", [&](Rasterizer& r) { r.drawQuad(wholeTexture(opaque_, whole, {1, 1, 1, 0.99f})); }, false},
        {"additive", [&](Rasterizer& r) { r.drawQuad(wholeTexture(opaque_, whole, white, BlendMode::Additive)); }, false},
        {"translucent picture", [&](Rasterizer& r) { r.drawQuad(wholeTexture(noise_, whole)); }, false},
        {"a column short",
         [&](Rasterizer& r) { r.drawQuad(wholeTexture(opaque_, Affine::scaling((w - 1) / 40.f, h / 30.f))); },
         false},
        {"translucent fill", [&](Rasterizer& r) { r.fillQuad(Rect(0, 0, w, h), Affine::identity(), {0.3f, 0.2f, 0.1f, 0.98f}); }, false},
    };
    // clang-format on
    const Frame background = noiseFrame(w, h, 5, false);
    for (const auto& c : cases) {
        const auto draw = [&](Rasterizer& r) {
            r.clear({0, 0, 0, 255});
            r.drawQuad(wholeTexture(noise_, Affine::translation(3.5f, 2.25f)));
            r.fillQuad(Rect(0, 0, 20, 20), Affine::rotation(10), {1, 0, 0, 0.5f});
            c.last(r);
        };
        DrawList list;
        Frame recorded = background;
        Rasterizer raster(recorded, list);
        draw(raster);
        // Command 3 is the case's own, after the clear, the picture and the fill; the index
        // expected below rests on this count.
        ASSERT_EQ(list.size(), 4u) << c.name;
        // Without a cover the clear that opens the frame is the first command shown.
        EXPECT_EQ(list.firstShown(0, h - 1), c.hides ? 3u : 0u) << c.name;
        Frame frame = background;
        BandPool pool(3);
        list.replay(frame, pool);
        EXPECT_EQ(firstDifferentRow(frame, drawnAtOnce(background, draw)), -1) << c.name;
    }
}

// Cover is judged for the rows asked about, not for the whole frame. The opaque picture is command
// 1, so a range inside its rows starts there, while one that takes in row 29 still needs command
// 0. The half transparent picture recorded last hides nothing and is blended on top.
TEST_F(DrawListTest, ABandWhollyCoveredByALaterOpaquePictureSkipsWhatCameBefore)
{
    const int w = 40, h = 60;
    const Frame background = noiseFrame(w, h, 6, false);
    const auto draw = [&](Rasterizer& r) {
        r.drawQuad(wholeTexture(noise_, Affine::scaling(1.f, 2.f)));
        // Window y 0..30 is the frame's rows 30..59.
        r.drawQuad(wholeTexture(opaque_, Affine::identity()));
        r.drawQuad(wholeTexture(noise_, Affine::translation(5.5f, 20.25f), {1, 1, 1, 0.5f}));
    };
    DrawList list;
    Frame recorded = background;
    Rasterizer raster(recorded, list);
    draw(raster);
    EXPECT_EQ(list.firstShown(30, 59), 1u);
    EXPECT_EQ(list.firstShown(40, 45), 1u);
    EXPECT_EQ(list.firstShown(29, 59), 0u);
    EXPECT_EQ(list.firstShown(0, 29), 0u);
    Frame frame = background;
    // Bands of ten rows put the cover's edge on a band boundary: the three bands from row 30 on
    // can skip the first picture, the three before it must draw it.
    for (int first = 0; first < h; first += 10) list.replay(frame, first, first + 9);
    EXPECT_EQ(firstDifferentRow(frame, drawnAtOnce(background, draw)), -1);
}

// Follows one texture through the count of live objects. Recording has to take a reference, so
// that the test's own release frees nothing, and reset has to give that reference up, which by
// then is the last.
TEST_F(DrawListTest, APictureLetGoOfAfterItWasRecordedIsDrawnAndThenFreed)
{
    const Frame background = noiseFrame(50, 40, 7, false);
    Texture* passing = Texture::createWithFrame(noiseFrame(20, 20, 8, false), "");
    passing->retain();
    // Ends the pool's hold on the new texture, so that the reference retained above is the one
    // keeping it alive. With the pool still holding it, the count would not fall after reset.
    AutoreleasePool::instance().drain();
    const auto draw = [&](Rasterizer& r) {
        r.drawQuad(wholeTexture(passing, Affine::translation(4.5f, 3.5f) * Affine::rotation(15)));
    };
    // Drawn before the count is taken, so that objects this drawing might create or drop stay out
    // of the comparison.
    const Frame expected = drawnAtOnce(background, draw);
    const std::size_t alive = Ref::liveCount();
    DrawList list;
    // Serves both for recording and for replay: recording leaves it alone, so it still holds the
    // background when replay draws into it.
    Frame frame = background;
    Rasterizer raster(frame, list);
    draw(raster);
    passing->release(); // as a render target lets go of its last picture while the frame is made
    EXPECT_EQ(Ref::liveCount(), alive);
    list.replay(frame, 0, frame.height() - 1);
    EXPECT_TRUE(sameBytes(frame, expected));
    list.reset();
    EXPECT_EQ(Ref::liveCount(), alive - 1);
}

// A landscape under a clear sky is opaque only in some rows: where it is drawn plainly across
// the whole frame, the frame rows it paints from those rows alone are not drawn beneath it.
TEST_F(DrawListTest, ThePictureRowsOfALandscapeHideTheFrameRowsTheyPaint)
{
    const int w = 64, h = 48;
    // Rows counted from the top: translucent noise, then an opaque run, then noise again.
    const auto landscape = [](int opaqueFirst, int opaqueLast) {
        Frame picture = noiseFrame(40, 30, 21, false);
        const Frame solid = noiseFrame(40, 30, 22, true);
        for (int y = opaqueFirst; y <= opaqueLast; ++y) std::copy(solid.row(y), solid.row(y) + 40 * 4, picture.row(y));
        return retainedTexture(std::move(picture));
    };
    // At scale 1.6 the ground's opaque rows begin 12 * 1.6 = 19.2 rows down the frame and run to
    // its bottom, while the band's rows 10 to 19 span 16 to 32. Only frame rows painted wholly
    // from such rows may lose what was drawn before.
    Texture* ground = landscape(12, 29);
    Texture* band = landscape(10, 19);
    const Affine whole = Affine::scaling(w / 40.f, h / 30.f);
    // In the hiding cases the picture is upright and as wide as the frame, so a frame row takes
    // its pixels from the same picture rows along its whole length; height and direction do not
    // matter. The ground turned by 2 degrees is 80 x 60 and still covers the frame, but its frame
    // rows slant across picture rows, so none counts as hidden.
    const struct {
        const char* name;
        Texture* picture;
        Affine toWindow;
        Color4F modulate;
        bool hides;
        // clang-format off
    } cases[] = {
        {"ground magnified over the frame", ground, whole, {1, 1, 1, 1}, true},
        {"ground lifted by part of a pixel", ground, Affine::translation(0, 3.37f) * whole, {1, 1, 1, 1}, true},
        {"ground upside down", ground, Affine::translation(0, h) * Affine::scaling(w / 40.f, -h / 30.f), {1, 1, 1, 1}, true},
        {"ground squeezed", ground, Affine::scaling(w / 40.f, 0.7f), {1, 1, 1, 1}, true},
        {"an opaque band in the middle", band, whole, {1, 1, 1, 1}, true},
        {"ground a column short", ground, Affine::scaling((w - 1) / 40.f, h / 30.f), {1, 1, 1, 1}, false},
        {"ground faded a little", ground, whole, {1, 1, 1, 0.99f}, false},
        {"ground turned a little", ground, Affine::translation(32, 24) * Affine::rotation(2) * Affine::scaling(2, 2) * Affine::translation(-20, -15), {1, 1, 1, 1}, false},
    };
    // clang-format on
    const Frame background = noiseFrame(w, h, 7, false);
    for (const auto& c : cases) {
        const auto draw = [&](Rasterizer& r) {
            // Doubled to 80 x 60, this picture covers the whole frame, so command 0 has rows to
            // lose wherever command 2 paints opaquely.
            r.drawQuad(wholeTexture(noise_, Affine::scaling(2.f, 2.f)));
            r.fillQuad(Rect(0, 0, 30, 40), Affine::translation(9.5f, 3.25f) * Affine::rotation(15),
                       {0.1f, 0.5f, 0.9f, 0.6f});
            r.drawQuad(wholeTexture(c.picture, c.toWindow, c.modulate));
            r.drawQuad(wholeTexture(noise_, Affine::translation(20.5f, 10.25f), {1, 1, 1, 0.5f}));
        };
        DrawList list;
        Frame recorded = background;
        Rasterizer raster(recorded, list);
        draw(raster);
        ASSERT_EQ(list.size(), 4u) << c.name;
        if (c.hides) {
            // Asks only that some rows are hidden, not how many; hiding too many is left to the
            // byte comparison below.
            EXPECT_GT(list.rowsHidden(0), 0) << c.name;
        } else {
            EXPECT_EQ(list.rowsHidden(0), 0) << c.name;
        }
        EXPECT_EQ(list.rowsHidden(3), 0) << c.name; // nothing comes after the last
        const Frame expected = drawnAtOnce(background, draw);
        for (int threads : {1, 3}) {
            Frame frame = background;
            BandPool pool(threads);
            list.replay(frame, pool);
            EXPECT_EQ(firstDifferentRow(frame, expected), -1) << c.name << ", " << threads << " threads";
        }
    }
    // These two belong to this test alone; TearDown releases only noise_ and opaque_.
    ground->release();
    band->release();
}
