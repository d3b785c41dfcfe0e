#include "render/Image.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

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

// libpng reading from bytes in memory; its errors land in message (libpng's own words, as its
// general reader reports them) and jump back to the step that was running.
struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
    char message[160];
};

void readBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "read beyond end of data");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

void onError(png_structp png, png_const_charp message)
{
    auto* reader = static_cast<MemoryReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The steps that libpng may leave by its error jump hold nothing that needs destroying.
bool readHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, Frame& frame, bool addAlpha)
{
    if (setjmp(png_jmpbuf(png))) return false;
    if (addAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    for (int y = 0; y < frame.height(); ++y) {
        png_read_row(png, frame.row(y), nullptr);
        premultiplyRow(frame.row(y), frame.width());
    }
    return true;
}

// Pictures whose stored bytes are already the frame's, but for the alpha of RGB: 8 bits a
// channel, RGB or RGBA, one pass, no transparent colour, and sRGB (said so, or no word on it):
// nothing to convert their colour by. The asset pack and every picture the game writes are of
// this kind; any other is read by libpng's general reader.
bool readsDirectly(png_structp png, png_infop info)
{
    // The file gamma of sRGB, as libpng keeps it (1 / 2.2 in units of 1 / 100000).
    constexpr png_fixed_point kSrgbFileGamma = 45455;
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_iCCP) != 0) {
        return false;
    }
    // An sRGB chunk stands for its own gamma and chromaticities, which libpng then reports.
    const bool srgb = png_get_valid(png, info, PNG_INFO_sRGB) != 0;
    png_fixed_point gamma = 0;
    if (png_get_gAMA_fixed(png, info, &gamma) != 0 && gamma != kSrgbFileGamma) return false;
    return srgb || png_get_valid(png, info, PNG_INFO_cHRM) == 0;
}

// libpng writing onto the end of a byte vector; an error jumps back to the step that was
// running.
void appendBytes(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

void onWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Back to straight alpha: PNG stores unassociated colour.
void unpremultiplyRow(const uint8_t* from, uint8_t* to, int width)
{
    std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x, to += 4) {
        const unsigned a = to[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const unsigned v = a == 0 ? 0u : (to[c] * 255u + a / 2) / a;
            to[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

// An ordinary 8-bit RGBA picture in sRGB, its rows unfiltered and packed at a low deflate
// level: the game's own pictures (the photo, screenshots) are flat drawn colour, which this
// packs about as small as the default does, while reading it back takes a quarter of the time
// and writing it a fifth. Row is the room for one row of straight pixels.
bool writeRows(png_structp png, png_infop info, const Frame& frame, uint8_t* row)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width()), static_cast<png_uint_32>(frame.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < frame.height(); ++y) {
        unpremultiplyRow(frame.row(y), row, frame.width());
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// libpng's general reader: any colour type, depth and interlacing, converted to 8-bit RGBA.
std::optional<Frame> decodeAnyPng(const uint8_t* data, std::size_t size, std::string* error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Frame frame(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, frame.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    for (int y = 0; y < frame.height(); ++y) premultiplyRow(frame.row(y), frame.width());
    return frame;
}
} // namespace

std::optional<Frame> Image::decodePng(const uint8_t* data, std::size_t size, std::string* error)
{
    const auto fail = [&](const char* why) -> std::optional<Frame> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG");

    MemoryReader reader{data, size, 0, ""};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }
    const auto finish = [&](std::optional<Frame> result, const char* why) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (!result && error) *error = why;
        return result;
    };
    png_set_read_fn(png, &reader, readBytes);
    // Damage that a reader can live with (a chunk out of order, a wrong text chunk) is let
    // pass, as libpng's general reader lets it.
    png_set_benign_errors(png, 1);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC already guards the packed bytes; the second sum over the unpacked
    // ones took nearly half the time of reading a picture.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    if (!readHeader(png, info)) return finish(std::nullopt, reader.message);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return finish(std::nullopt, "picture size out of range");
    }
    if (!dataCanHold(width, height, size)) return finish(std::nullopt, "picture size beyond what its data can hold");
    if (!readsDirectly(png, info)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return decodeAnyPng(data, size, error);
    }

    Frame frame(static_cast<int>(width), static_cast<int>(height));
    const bool addAlpha = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB;
    if (!readRows(png, info, frame, addAlpha)) return finish(std::nullopt, reader.message);
    return finish(std::move(frame), "");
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
    std::vector<uint8_t> out;
    std::vector<uint8_t> row(static_cast<std::size_t>(frame.width()) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onWriteError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Drawn pictures pack to about a tenth of their pixels.
    out.reserve(row.size() * static_cast<std::size_t>(frame.height()) / 8);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    const bool written = writeRows(png, info, frame, row.data());
    png_destroy_write_struct(&png, &info);
    if (!written) return {};
    return out;
}

bool Image::savePng(const Frame& frame, const std::string& path)
{
    return saveEncodedPng(encodePng(frame), frame.width(), frame.height(), path);
}

bool Image::saveEncodedPng(const std::vector<uint8_t>& bytes, int width, int height, const std::string& path)
{
    if (bytes.empty()) {
        log("png: cannot encode a %d x %d picture for %s", width, height, path.c_str());
        return false;
    }
    if (!FileSystem::instance().writeFileAtomically(path, bytes.data(), bytes.size())) {
        log("png: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
