// Damaged picture files are refused before they cost memory: a header that claims a huge
// picture over a few bytes of data is turned away at once, while a real picture packed as
// tightly as PNG allows still opens.
#include "render/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A grey PNG of the given bit depth; every row is rows of zero bytes, packed as tightly as
// zlib can, over rawRows rows of data (fewer than height: the data runs out early).
std::vector<uint8_t> greyPng(uint32_t width, uint32_t height, uint8_t depth, uint32_t rawRows)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {depth, 0, 0, 0, 0});
    chunk(out, "IHDR", header);
    const std::size_t rowBytes = 1 + (static_cast<std::size_t>(width) * depth + 7) / 8;
    const std::vector<uint8_t> raw(rowBytes * rawRows, 0);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

struct PictureCase {
    const char* label;
    std::vector<uint8_t> (*bytes)();
    bool opens;
    const char* reason; // part of the refusal's reason
};

// clang-format off
const PictureCase kPictures[] = {
    {"HugeHeaderOverAFewBytes", [] { return greyPng(16384, 16384, 8, 1); }, false, "beyond what its data can hold"},
    {"HugeOneBitHeaderOverAFewRows", [] { return greyPng(16384, 16384, 1, 4); }, false, "beyond what its data can hold"},
    {"WideRowOverNoData", [] { return greyPng(16384, 2, 16, 0); }, false, ""},
    {"TightestRealPicture", [] { return greyPng(4096, 4096, 1, 4096); }, true, ""},
    {"ShortRealPicture", [] { return greyPng(300, 200, 8, 200); }, true, ""},
};
// clang-format on

// Test names and failure lines show the case's label.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.label; }

class DamagedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(DamagedPicture, IsRefusedBeforeItCostsMemory)
{
    const std::vector<uint8_t> bytes = GetParam().bytes();
    std::string why;
    const auto frame = engine::Image::decodePng(bytes.data(), bytes.size(), &why);
    if (GetParam().opens) {
        ASSERT_TRUE(frame) << why << " (" << bytes.size() << " bytes)";
        return;
    }
    EXPECT_FALSE(frame);
    // The reason names the header check, which runs before any row of the picture is made:
    // no picture of 16384 rows was ever allocated.
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPicture, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
