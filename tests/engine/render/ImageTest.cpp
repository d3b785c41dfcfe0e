#include "render/Frame.h"
#include "render/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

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

// Like the camera's photo: a clear border (the target is cleared before the room is drawn),
// flat drawn colour, a gradient and a busy patch that no filter packs well.
Frame photoLikeFrame(int width, int height)
{
    Frame f(width, height);
    for (int y = 2; y < height - 2; ++y) {
        uint8_t* p = f.row(y);
        for (int x = 2; x < width - 2; ++x) {
            uint8_t* px = p + x * 4;
            if (y < height / 3) {
                px[0] = 90, px[1] = 160, px[2] = 220; // wall
            } else if (x < width / 2) {
                px[0] = static_cast<uint8_t>(x * 255 / width), px[1] = static_cast<uint8_t>(y), px[2] = 40;
            } else {
                const unsigned hash = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
                px[0] = static_cast<uint8_t>(hash >> 24), px[1] = static_cast<uint8_t>(hash >> 16),
                px[2] = static_cast<uint8_t>(hash >> 8);
            }
            px[3] = 255;
        }
    }
    return f;
}

// What the photo finish shows and the host copies to the gallery must be the picture that was
// taken: read back by the game and by any other PNG reader, every byte is the one written.
TEST(Image, APhotoWrittenAndReadBackKeepsEveryByte)
{
    const Frame photo = photoLikeFrame(200, 120);
    const std::size_t bytes = static_cast<std::size_t>(photo.width()) * photo.height() * 4;
    const std::vector<uint8_t> png = Image::encodePng(photo);
    ASSERT_FALSE(png.empty());

    const auto back = Image::decodePng(png.data(), png.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), photo.width());
    ASSERT_EQ(back->height(), photo.height());
    EXPECT_EQ(std::memcmp(back->data(), photo.data(), bytes), 0) << "the game reads other pixels";

    // libpng's general reader: an ordinary 8-bit RGBA picture of the same pixels.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> other(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, other.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(other.size(), bytes);
    EXPECT_EQ(std::memcmp(other.data(), photo.data(), bytes), 0) << "another reader sees other pixels";
}
