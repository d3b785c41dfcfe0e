#include "render/Image.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {
// Pictures larger than this on a side are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;
// Deflate packs at most 1032 bytes into one, and every row holds a filter byte and at least
// one bit a pixel: a header claiming more pixels than its data could ever hold is damaged
// (a 69-byte file would otherwise cost a gigabyte before its data runs out).
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool dataCanHold(png_uint_32 width, png_uint_32 height, std::size_t size)
{
    const std::uint64_t leastRowBytes = 1 + (static_cast<std::uint64_t>(width) + 7) / 8;
    return leastRowBytes * height <= static_cast<std::uint64_t>(size) * kMaxDeflateRatio;
}

// Straight alpha to premultiplied, in place. A row with no translucent pixel (all of the photo,
// most of a background) is only looked at: one pass over its words finds that every alpha is 255.
void premultiplyRow(uint8_t* row, int width)
{
    uint32_t everyPixel = 0xffffffffu;
    for (int x = 0; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
        everyPixel &= pixel;
    }
    uint8_t common[4];
    std::memcpy(common, &everyPixel, 4);
    if (common[3] == 255) return;

    uint8_t* p = row;
    for (int x = 0; x < width; ++x, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
    }
}
} // namespace

std::optional<Frame> Image::decodePng(const uint8_t* data, std::size_t size, std::string* error)
{
    const auto fail = [&](const char* why) -> std::optional<Frame> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        const std::string why = image.message;
        png_image_free(&image);
        if (error) *error = why;
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return fail("picture size out of range");
    }
    if (!dataCanHold(image.width, image.height, size)) {
        png_image_free(&image);
        return fail("picture size beyond what its data can hold");
    }
    image.format = PNG_FORMAT_RGBA;
    Frame frame(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, frame.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        if (error) *error = why;
        return std::nullopt;
    }
    png_image_free(&image);

    for (int y = 0; y < frame.height(); ++y) premultiplyRow(frame.row(y), frame.width());
    return frame;
}

std::optional<Frame> Image::loadPng(const std::string& path, std::string* error)
{
    const auto bytes = FileSystem::readFile(path);
    if (!bytes) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    return decodePng(bytes->data(), bytes->size(), error);
}

std::vector<uint8_t> Image::encodePng(const Frame& frame)
{
    if (frame.width() <= 0 || frame.height() <= 0) return {};
    // Back to straight alpha: PNG stores unassociated colour.
    std::vector<uint8_t> straight(frame.data(),
                                  frame.data() + static_cast<size_t>(frame.width()) * frame.height() * 4);
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0u : (straight[i + c] * 255u + a / 2) / a;
            straight[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width());
    image.height = static_cast<png_uint_32>(frame.height());
    image.format = PNG_FORMAT_RGBA;
    // Rows unfiltered and packed at a low deflate level: the game's own pictures (the photo,
    // screenshots) are flat drawn colour, which this packs about as small as the default does,
    // while reading it back takes a quarter of the time and writing it a fifth.
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t needed = 0;
    if (!png_image_write_get_memory_size(image, needed, 0, straight.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(needed);
    if (!png_image_write_to_memory(&image, out.data(), &needed, 0, straight.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    png_image_free(&image);
    out.resize(needed);
    return out;
}

bool Image::savePng(const Frame& frame, const std::string& path)
{
    const std::vector<uint8_t> bytes = encodePng(frame);
    if (bytes.empty()) {
        log("png: cannot encode a %d x %d picture for %s", frame.width(), frame.height(),
            path.c_str());
        return false;
    }
    if (!FileSystem::instance().writeFileAtomically(path, bytes.data(), bytes.size())) {
        log("png: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
