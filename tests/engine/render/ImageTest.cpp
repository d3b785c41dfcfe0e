/*
 * Checks how pictures become PNG bytes and come back, using libpng itself as the yardstick. Two
 * tests send frames through encodePng and decodePng; the others compare decodePng with libpng's
 * simplified reader, whose straight-alpha output is premultiplied here before the comparison.
 * Generated files cover colour types, depths and colour chunks, and the asset directory adds real
 * ones. The last group encodes a good picture, damages its bytes at a chosen place in the chunk
 * layout and looks for libpng's message in the error text.
 */
#include "render/Image.h"
#include "render/Frame.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

TEST(Image, PngRoundTripKeepsPremultipliedPixels)
{
    Frame f(3, 2);
    const Color4B straight[6] = {{255, 0, 0, 255},  {0, 255, 0, 128},   {0, 0, 255, 0},
                                 {10, 20, 30, 255}, {200, 100, 50, 64}, {255, 255, 255, 255}};
    // Each colour goes through a 1 x 1 frame because clear takes straight colour and stores it
    // premultiplied: (0, 255, 0, 128) becomes (0, 128, 0, 128). Copying to i * 4 relies on rows
    // lying one after another without padding.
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
    // PNG holds straight alpha, so translucent colour is divided by alpha on the way out and
    // multiplied on the way in, and rounding may move it by one. Alpha itself is not scaled and
    // must match exactly. Pixel 4 is column 1 of row 1.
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
    // The loops leave a border two pixels wide untouched on each side, so it keeps the new frame's
    // alpha of 0.
    for (int y = 2; y < height - 2; ++y) {
        uint8_t* p = f.row(y);
        for (int x = 2; x < width - 2; ++x) {
            uint8_t* px = p + x * 4;
            // The wall takes the full width of the top third; only below it do the left and right
            // halves differ. At 200 x 120 the wall is rows 2 to 39, and the gradient's red climbs
            // to 99 * 255 / 200 = 126.
            if (y < height / 3) {
                px[0] = 90, px[1] = 160, px[2] = 220; // wall
            } else if (x < width / 2) {
                px[0] = static_cast<uint8_t>(x * 255 / width), px[1] = static_cast<uint8_t>(y), px[2] = 40;
            } else {
                // Unsigned products wrap without undefined behaviour, so the patch looks random
                // yet is the same on each run.
                const unsigned hash = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
                px[0] = static_cast<uint8_t>(hash >> 24), px[1] = static_cast<uint8_t>(hash >> 16),
                px[2] = static_cast<uint8_t>(hash >> 8);
            }
            // With alpha at 255 here and 0 on the border, premultiplied and straight bytes are
            // equal. That is what lets the photo test demand identical bytes, even from a reader
            // that returns straight alpha; a translucent pixel here would break it.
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
    // libpng requires the structure zeroed and its version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
    // After the header is read, format describes the file itself, so this check has to come before
    // the next line overwrites it with the format wanted for output.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
    image.format = PNG_FORMAT_RGBA;
    // The size macro uses the format just set: 200 * 120 * 4 = 96000 bytes. A row stride of 0 in
    // the read below means tightly packed rows, as in the frame.
    std::vector<uint8_t> other(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, other.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(other.size(), bytes);
    EXPECT_EQ(std::memcmp(other.data(), photo.data(), bytes), 0) << "another reader sees other pixels";
}

namespace {

// How a test picture is stored: its PNG colour type, depth and chunks.
struct StoredKind {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* label;
    int colourType;
    int depth;
    bool interlaced;
    // The exponent the file was encoded with, as gAMA stores it: 1 / 2.2 is about 0.45.
    double gamma; // 0: no gAMA chunk
    bool srgb;
    bool chromaticities;
    bool transparentColour; // tRNS
};

// Most rows change one property of a plain RGBA or RGB picture, so a failing label points at the
// conversion at fault. A new colour type also needs its channel count in storedPicture.
const StoredKind kStoredKinds[] = {
    {"Rgba", PNG_COLOR_TYPE_RGBA, 8, false, 0, false, false, false},
    {"Rgb", PNG_COLOR_TYPE_RGB, 8, false, 0, false, false, false},
    {"RgbaSrgb", PNG_COLOR_TYPE_RGBA, 8, false, 0, true, false, false},
    {"RgbaGammaOfSrgb", PNG_COLOR_TYPE_RGBA, 8, false, 1 / 2.2, false, false, false},
    {"RgbaGamma18", PNG_COLOR_TYPE_RGBA, 8, false, 1 / 1.8, false, false, false},
    {"RgbaChromaticities", PNG_COLOR_TYPE_RGBA, 8, false, 0, false, true, false},
    {"RgbTransparentColour", PNG_COLOR_TYPE_RGB, 8, false, 0, false, false, true},
    {"RgbaInterlaced", PNG_COLOR_TYPE_RGBA, 8, true, 0, false, false, false},
    {"Rgba16", PNG_COLOR_TYPE_RGBA, 16, false, 0, false, false, false},
    {"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0, false, false, false},
    {"Palette", PNG_COLOR_TYPE_PALETTE, 8, false, 0, false, false, false},
};

// libpng's write callback, called many times for one file. The pointer it fetches is the vector
// that storedPicture hands to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A 37 x 23 picture of the kind, its bytes made up; the top rows of RGBA kinds are opaque and
// the rest translucent, with some pixels clear and some of the transparent colour.
std::vector<uint8_t> storedPicture(const StoredKind& kind)
{
    constexpr int kWidth = 37, kHeight = 23;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, a libpng error jumps back here. The empty result tells the
    // caller that no file was made.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    // These settings are only stored in info; png_write_info below writes them out, so they must
    // all be made before it.
    if (kind.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (kind.gamma > 0) png_set_gAMA(png, info, kind.gamma);
    if (kind.chromaticities) png_set_cHRM(png, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
    png_color_16 transparent{};
    transparent.red = 10, transparent.green = 20, transparent.blue = 30;
    // An RGB picture names one transparent colour instead of a list of alphas, hence the null list
    // and count of 0.
    if (kind.transparentColour) png_set_tRNS(png, info, nullptr, 0, &transparent);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 16), static_cast<png_byte>(i * 7)};
    }
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);

    const int channels = kind.colourType == PNG_COLOR_TYPE_RGBA         ? 4
                         : kind.colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    // For 16-bit RGBA this is 37 * 4 * 16 / 8 = 296 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * channels * kind.depth / 8;
    // The whole picture is built before writing because an interlaced file goes through the rows
    // once per pass.
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(rowBytes));
    for (int y = 0; y < kHeight; ++y) {
        std::vector<png_byte>& row = rows[y];
        // The cast keeps the low eight bits: byte 2 of row 1 is (74 + 11) ^ 2 = 87.
        for (std::size_t b = 0; b < rowBytes; ++b) row[b] = static_cast<png_byte>((b * 37 + y * 11) ^ (b * y));
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            // Palette indices must stay below the 16 entries written.
            for (png_byte& b : row) b &= 15;
        }
        // The offset x * 4 + 3 is the alpha byte only at 8 bits a channel; 16-bit RGBA keeps its
        // made-up alpha.
        if (kind.colourType == PNG_COLOR_TYPE_RGBA && kind.depth == 8) {
            for (int x = 0; x < kWidth; ++x) {
                if (y < kHeight / 2) row[x * 4 + 3] = 255;
                // Coming after the opaque step, this clears columns 0, 5, 10 and so on in the
                // opaque rows too. Their colour bytes stay as they were, so a reader that forgets
                // to premultiply shows up.
                if (x % 5 == 0) row[x * 4 + 3] = 0;
            }
        }
        if (kind.transparentColour) {
            for (int x = 0; x < kWidth; x += 3) row[x * 3] = 10, row[x * 3 + 1] = 20, row[x * 3 + 2] = 30;
        }
    }
    // Adam7 gives 7 passes. Each is fed all the full-width rows, and libpng picks the pixels
    // belonging to that pass.
    const int passes = kind.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::vector<png_byte>& row : rows) png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's general reader, premultiplied as the frames are: what the game has always shown.
std::optional<Frame> readByLibpng(const std::vector<uint8_t>& png)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Asking for RGBA makes libpng expand palettes, grey and the transparent colour, and reduce
    // 16-bit channels to 8.
    image.format = PNG_FORMAT_RGBA;
    Frame frame(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, frame.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    uint8_t* p = frame.data();
    for (int i = 0; i < frame.width() * frame.height(); ++i, p += 4) {
        // Adding 127 rounds to nearest: 200 at alpha 64 gives 12927 / 255 = 50. The comparison is
        // exact, so decodePng has to round to the same values.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * p[3] + 127) / 255);
    }
    return frame;
}

::testing::AssertionResult samePixels(const Frame& expected, const Frame& actual)
{
    // Sizes are compared first because the loops below read both frames using the expected size.
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        return ::testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", not "
                                             << expected.width() << " x " << expected.height();
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Color4B e = expected.pixel(x, y), a = actual.pixel(x, y);
            if (e.r != a.r || e.g != a.g || e.b != a.b || e.a != a.a) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Failure lines name the case by its label.
void PrintTo(const StoredKind& kind, std::ostream* os) { *os << kind.label; }

class StoredPicture : public ::testing::TestWithParam<StoredKind> {};

} // namespace

// Every kind of file reads as libpng's general reader reads it, byte for byte, whichever way
// the game reads it.
TEST_P(StoredPicture, ReadsAsLibpngReadsIt)
{
    const std::vector<uint8_t> png = storedPicture(GetParam());
    ASSERT_FALSE(png.empty());
    const std::optional<Frame> expected = readByLibpng(png);
    ASSERT_TRUE(expected);
    std::string why;
    const std::optional<Frame> frame = Image::decodePng(png.data(), png.size(), &why);
    ASSERT_TRUE(frame) << why;
    EXPECT_TRUE(samePixels(*expected, *frame));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoredPicture, ::testing::ValuesIn(kStoredKinds),
                         [](const ::testing::TestParamInfo<StoredKind>& info) {
                             return std::string(info.param.label);
                         });

// The asset pack's pictures read as they always have.
TEST(Image, AssetPicturesReadAsLibpngReadsThem)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PB_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces stand for the end-of-stream iterator, and binary mode keeps the bytes
        // untranslated.
        const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
        const std::optional<Frame> expected = readByLibpng(png);
        ASSERT_TRUE(expected) << entry.path();
        const std::optional<Frame> frame = Image::decodePng(png.data(), png.size());
        ASSERT_TRUE(frame) << entry.path();
        EXPECT_TRUE(samePixels(*expected, *frame)) << entry.path();
        ++pictures;
    }
    // Without this count, an empty directory would pass with nothing compared.
    EXPECT_GT(pictures, 100) << "the asset pack is missing";
}

namespace {

struct DamageCase {
    const char* label;
    // Changes the encoded bytes in place; lambdas without captures convert to this pointer.
    void (*damage)(std::vector<uint8_t>& png);
    const char* reason; // part of the refusal's reason
};

// The byte at the middle of the first picture data chunk.
std::size_t middleOfData(const std::vector<uint8_t>& png)
{
    // Chunks start after the 8-byte signature. The condition makes sure the length and type can be
    // read before they are used.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) return at + 8 + length / 2;
        // Length, type and checksum take 4 bytes each around the data: from 8, the 13-byte IHDR
        // leads to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return png.size() / 2;
}

// Byte 1 lies in the signature, and byte 29 is the first of IHDR's checksum: 8 + 8 + 13. The data
// case matches just the chunk's name, leaving open which error libpng reports for it; the cut
// leaves a chunk that promises more bytes than remain.
const DamageCase kDamage[] = {
    {"NotAPicture", [](std::vector<uint8_t>& png) { png[1] = 'Q'; }, "not a PNG"},
    {"HeaderChecksumWrong", [](std::vector<uint8_t>& png) { png[29] ^= 0x40; }, "IHDR: CRC error"},
    {"DataChanged", [](std::vector<uint8_t>& png) { png[middleOfData(png)] ^= 0x10; }, "IDAT"},
    {"CutInTheData", [](std::vector<uint8_t>& png) { png.resize(middleOfData(png)); }, "read beyond end of data"},
};

void PrintTo(const DamageCase& damage, std::ostream* os) { *os << damage.label; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

} // namespace

// A damaged file is refused with libpng's reason, and nothing of the half-read picture stays.
TEST_P(DamagedFile, IsRefusedWithItsReason)
{
    // Each case encodes its own picture, so one kind of damage cannot carry over into another.
    std::vector<uint8_t> png = Image::encodePng(photoLikeFrame(160, 90));
    ASSERT_FALSE(png.empty());
    GetParam().damage(png);
    std::string why;
    EXPECT_FALSE(Image::decodePng(png.data(), png.size(), &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.label);
                         });
