#include "core/AutoreleasePool.h"
#include "render/Frame.h"
#include "render/Rasterizer.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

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

} // namespace

TEST(Rasterizer, QuadCoversPixelsWhoseCentresLieInside)
{
    Texture* tex = Texture::createWithFrame(solidFrame(4, 4, {255, 255, 255, 255}), "");
    Frame target(6, 4);
    Rasterizer raster(target);
    QuadDraw q;
    q.texture = tex;
    q.source = Rect(0, 0, 4, 4);
    // 1.4 .. 4.6 covers centres 1.5 .. 4.5 across; 0.5 .. 2.5 up covers rows of centre 1.5 and 2.5
    // (window y), so frame rows 1 and 2 from the top.
    q.local = Rect(0, 0, 3.2f, 2.0f);
    q.toWindow = Affine::translation(1.4f, 0.6f);
    raster.drawQuad(q);
    EXPECT_EQ(coverage(target), "......\n"
                                ".####.\n"
                                ".####.\n"
                                "......\n");
    AutoreleasePool::instance().drain();
}
