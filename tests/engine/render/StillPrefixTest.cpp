#include "render/StillPrefix.h"
#include "base/AutoreleasePool.h"
#include "render/BandPool.h"
#include "render/DrawList.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include "DrawnQuads.h"
#include "NoiseFrame.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A scene played frame by frame: a magnified background and a picture standing on it, under a
// pulse and a few sparks that move every frame. Along the way the standing picture moves, the
// background is swapped for another picture of the same size, an opaque strip covers rows
// in the frame that keeps the picture and again two frames later, the window changes size,
// and one frame does not begin with a clear.
class StillPrefixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        background_ = retainedTexture(noiseFrame(40, 30, 31, true));
        otherBackground_ = retainedTexture(noiseFrame(40, 30, 32, true));
        standing_ = retainedTexture(noiseFrame(24, 18, 33, false));
        spark_ = retainedTexture(noiseFrame(8, 8, 34, false));
    }
    void TearDown() override
    {
        for (Texture* t : {background_, otherBackground_, standing_, spark_}) t->release();
        AutoreleasePool::instance().drain();
    }

    static constexpr int kFrames = 14;
    static constexpr int kNoClearFrame = 13;

    static bool smallWindow(int f) { return f == 11 || f == 12; }

    void drawFrame(int f, Rasterizer& r, int width, int height) const
    {
        if (f != kNoClearFrame) r.clear(Color4B{0, 0, 0, 255});
        const Texture* ground = f >= 6 ? otherBackground_ : background_;
        r.drawQuad(wholeTexture(ground, Affine::scaling(width / 40.f, height / 30.f)));
        const float standingX = f >= 4 ? 61.3f : 57.8f;
        r.drawQuad(wholeTexture(standing_, Affine::translation(standingX, 12.4f) * Affine::scaling(1.6875f, 1.6875f)));
        r.drawQuad(wholeTexture(standing_, Affine::translation(20, 30) * Affine::rotation(17)));
        if (f == 7 || f == 9) {
            r.drawQuad(wholeTexture(background_, Affine::translation(0, 15) * Affine::scaling(width / 40.f, 0.5f)));
        }
        const float pulse = 1.f + 0.07f * static_cast<float>(f);
        r.drawQuad(wholeTexture(standing_, Affine::translation(100, 20) * Affine::scaling(pulse, pulse)));
        for (int k = 0; k < 5; ++k) {
            r.drawQuad(wholeTexture(
                spark_, Affine::translation(10.f + 23.f * k + 1.7f * f, 40.f - 3.1f * f) * Affine::rotation(9.f * f),
                {1, 0.7f, 0.2f, 0.8f}, BlendMode::Additive));
        }
    }

    Texture* background_ = nullptr;
    Texture* otherBackground_ = nullptr;
    Texture* standing_ = nullptr;
    Texture* spark_ = nullptr;
};

} // namespace

TEST_F(StillPrefixTest, EveryFrameHasTheBytesOfDrawingItAllAndTheStillBeginningIsKept)
{
    for (int threads : {1, 3}) {
        BandPool pool(threads);
        BandPool one(1);
        StillPrefix still;
        Frame frame(160, 53);
        std::string kept; // per frame: how many commands the kept picture held after it
        for (int f = 0; f < kFrames; ++f) {
            const int width = smallWindow(f) ? 120 : 160, height = smallWindow(f) ? 41 : 53;
            if (frame.width() != width) frame.resize(width, height);
            DrawList list;
            Frame scratch(width, height);
            Rasterizer raster(scratch, list);
            drawFrame(f, raster, width, height);
            Frame expected = frame;
            list.replay(expected, one);
            list.replay(frame, pool, still);
            EXPECT_EQ(firstDifferentRow(frame, expected), -1) << "frame " << f << ", " << threads << " threads";
            kept += std::to_string(still.keptCommands()) + " ";
        }
        // The clear, the background and the two standing pictures are kept from the second
        // frame on (the first has nothing to compare with). When the standing picture moves (4)
        // only the clear and the background are left, and all four are kept again a frame
        // later; a swapped background (6) or a new window size (11) keeps nothing until the
        // frame after; a frame without a clear (13) lets everything go.
        EXPECT_EQ(kept, "0 4 4 4 2 4 0 4 4 4 4 0 4 0 ") << threads << " threads";
    }
}
