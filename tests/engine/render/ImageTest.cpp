#include "render/Frame.h"
#include "render/Image.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Image, PngRoundTripKeepsPremultipliedPixels)
{
    Frame f(3, 2);
    const Color4B straight[6] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                                 {10, 20, 30, 255}, {200, 100, 50, 64}, {255, 255, 255, 255}};
    for (int i = 0; i < 6; ++i) {
        Frame one(1, 1);
        one.clear(straight[i]);
        std::copy(one.data(), one.data() + 4, f.data() + i * 4);
    }
    const std::vector<uint8_t> png = Image::encodePng(f);
    ASSERT_FALSE(png.empty());
    const auto back = Image::decodePng(png.data(), png.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int i = 0; i < 6; ++i) {
        const Color4B a = f.pixel(i % 3, i / 3), b = back->pixel(i % 3, i / 3);
        EXPECT_NEAR(a.r, b.r, 1) << i;
        EXPECT_NEAR(a.g, b.g, 1) << i;
        EXPECT_NEAR(a.b, b.b, 1) << i;
        EXPECT_EQ(a.a, b.a) << i;
    }
}
