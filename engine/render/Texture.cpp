#include "render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace engine {

Texture* Texture::createWithFrame(Frame pixels, std::string path)
{
    auto* texture = new Texture(std::move(pixels), std::move(path));
    texture->autorelease();
    return texture;
}

namespace {

std::atomic<std::uint64_t> lastSerial{0}; // the serial of the picture made last

// The alpha bytes of two texels read as one 64-bit word.
constexpr uint64_t kAlphas = 0xFF000000FF000000u;

inline uint64_t twoTexels(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// True when every texel of a row of w has alpha 255.
bool rowOpaque(const uint8_t* p, int w)
{
    uint64_t all = kAlphas;
    int x = 0;
    for (; x + 2 <= w; x += 2) all &= twoTexels(p + x * 4);
    return (all & kAlphas) == kAlphas && (x == w || p[x * 4 + 3] == 255);
}

// The first texel of a row of w whose alpha is not 0, or -1.
int firstShowing(const uint8_t* p, int w)
{
    int x = 0;
    for (; x + 2 <= w; x += 2) {
        const uint64_t a = twoTexels(p + x * 4) & kAlphas;
        if (a) return (a & 0xFF000000u) ? x : x + 1;
    }
    return x < w && p[x * 4 + 3] ? x : -1;
}

// The last texel of a row whose alpha is not 0, given that texel first has one.
int lastShowing(const uint8_t* p, int w, int first)
{
    int x = w - 1;
    while (x > first && !p[x * 4 + 3]) --x;
    return x;
}

} // namespace

Texture::Texture(Frame pixels, std::string path)
    : pixels_(std::move(pixels)), path_(std::move(path)), serial_(++lastSerial)
{
    const int w = pixels_.width();
    const int h = pixels_.height();
    bool opaque = w > 0 && h > 0;
    int minX = w, maxX = -1, minRow = h, maxRow = -1;
    int runFirst = 0; // the run of opaque rows that ends at the current row
    for (int row = 0; row < h; ++row) {
        const uint8_t* p = pixels_.row(row);
        // Its two ends turn away most rows that are not wholly opaque without a scan.
        const bool rowIsOpaque = w > 0 && p[3] == 255 && p[(w - 1) * 4 + 3] == 255 && rowOpaque(p, w);
        opaque = opaque && rowIsOpaque;
        if (!rowIsOpaque) {
            runFirst = row + 1;
        } else if (row - runFirst > opaqueLastRow_ - opaqueFirstRow_) {
            opaqueFirstRow_ = runFirst;
            opaqueLastRow_ = row;
        }
        const int first = firstShowing(p, w);
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, lastShowing(p, w, first));
        minRow = std::min(minRow, row);
        maxRow = row;
    }
    opaque_ = opaque;
    if (!opaque) clear_ = ClearTexelMap(pixels_);
    if (maxX < 0) return; // nothing shows: visible_ stays empty
    minX = std::max(0, minX - kVisibleBorder);
    maxX = std::min(w - 1, maxX + kVisibleBorder);
    minRow = std::max(0, minRow - kVisibleBorder);
    maxRow = std::min(h - 1, maxRow + kVisibleBorder);
    // Rows count from the top; the rectangle's origin is the bottom-left corner.
    visible_ = Rect(static_cast<float>(minX), static_cast<float>(h - 1 - maxRow), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxRow - minRow + 1));
}

} // namespace engine
