// A span of frame pixels blended from a source, four pixels at a time (eight where the wide
// lanes run), with its short end read and written without reaching past what it needs; and
// the sources the fast paths run spans from: texels one per pixel, two texel rows blended
// down, one colour.
#pragma once

#include "render/PixelBlending.h"

#include <cstring>

namespace engine {
namespace kernels {

// Copies 0..4 pixels: the short ends of spans, where a call to memcpy would cost more.
inline void copyPixels(uint8_t* to, const uint8_t* from, int pixels)
{
    for (int k = 0; k < pixels; ++k) std::memcpy(to + k * 4, from + k * 4, 4);
}

// The first 0..4 pixels at p, the rest of the block clear.
inline Bytes loadPartial(const uint8_t* p, int pixels)
{
    uint8_t block[16] = {};
    copyPixels(block, p, pixels);
    return loadBytes(block);
}

#ifdef PB_WIDE_PIXEL_LANES
// A span of at least eight pixels, eight at a time; returns how many pixels it took (all).
// The short end (1..7 pixels) is the block of the span's last eight, worked out before any
// pixel is written and stored after the others: the pixels it shares with the block before
// come out the same from both, since each pixel's bytes depend on its own texels and what
// lay under it alone, and nothing past the span is read or written.
template <BlendMode B, Tint K, class Source>
PB_WIDE int runWide(uint8_t* out, int n, const Modulation& m, const Source& source)
{
    const WideModulation w = wideOf(m);
    const auto blendedAt = [&](int i, wide::Lanes lo, wide::Lanes hi) PB_WIDE {
        if constexpr (B == BlendMode::Normal && K == Tint::None && Source::kScaled) {
            return coveredOrBlended8(out + i * 4, lo, hi);
        } else {
            return blended8<B, K, Source::kScaled>(out + i * 4, lo, hi, w);
        }
    };
    const int end = n & ~7;
    wide::Bytes lastBlock{};
    bool storeLast = false;
    if (end < n) {
        wide::Lanes lo, hi;
        storeLast = source.wide(n - 8, lo, hi);
        if (storeLast) lastBlock = blendedAt(n - 8, lo, hi);
    }
    for (int i = 0; i < end; i += 8) {
        wide::Lanes lo, hi;
        if (source.wide(i, lo, hi)) wide::store(out + i * 4, blendedAt(i, lo, hi));
    }
    if (storeLast) wide::store(out + (n - 8) * 4, lastBlock);
    return n;
}
#endif

// Runs n pixels through blend4, four at a time (eight at a time first when wide, see
// useWideLanes). source(i, lo, hi) gives the block starting at pixel i and returns false when
// it is all clear; source.tail(i, rest, lo, hi) gives the last,
// short block (rest pixels, 1..3) without reading beyond what those pixels need. Source::kScaled
// tells whether it gives values or sums of 256ths. When both the source (source.whole) and the
// frame past the span (frameWhole) can be read a block further, the short block is read whole
// and only its first pixels are written.
template <BlendMode B, Tint K, class Source>
inline void runSpan(uint8_t* out, int n, const Modulation& m, bool wide, const Source& source, bool frameWhole = false)
{
    int i = 0;
#ifdef PB_WIDE_PIXEL_LANES
    if constexpr (Source::kWide) {
        if (n >= 8 && wide) i = runWide<B, K>(out, n, m, source);
    }
#else
    (void)wide;
#endif
    Lanes lo, hi;
    for (; i + 4 <= n; i += 4) {
        if (source(i, lo, hi)) blend4<B, K, Source::kScaled>(out + i * 4, lo, hi, m);
    }
    if (i == n) return;
    const int rest = n - i;
    if (frameWhole && source.whole) {
        if (!source(i, lo, hi)) return;
        const Words px = (Words)blended<B, K, Source::kScaled>(loadBytes(out + i * 4), lo, hi, m);
        for (int k = 0; k < rest; ++k) storeWord(out + (i + k) * 4, px[k]);
        return;
    }
    if (!source.tail(i, rest, lo, hi)) return;
    uint8_t block[16] = {};
    copyPixels(block, out + i * 4, rest);
    blend4<B, K, Source::kScaled>(block, lo, hi, m);
    copyPixels(out + i * 4, block, rest);
}

#ifdef PB_WIDE_PIXEL_LANES
// storeSpan for a span of at least eight pixels, eight at a time; returns how many pixels it
// took (all). The short end is the block of the span's last eight, which gives the pixels it
// shares with the block before as that block does.
template <class Source>
PB_WIDE int storeWide(uint8_t* out, int n, const Source& source)
{
    const auto storeAt = [&](int i) PB_WIDE {
        wide::Lanes lo, hi;
        if (!source.wide(i, lo, hi)) return;
        wide::store(out + i * 4, wide::pack((lo + 128) >> 8, (hi + 128) >> 8));
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) storeAt(i);
    if (i < n) storeAt(n - 8);
    return n;
}
#endif

// runSpan for an opaque source under normal blending with no tint (sums of 256ths): every
// pixel it gives has alpha 255 and so covers the destination, which is stored over, not read.
template <class Source>
void storeSpan(uint8_t* out, int n, bool wide, const Source& source, bool frameWhole)
{
    static_assert(Source::kScaled, "sources of sums of 256ths only");
    int i = 0;
#ifdef PB_WIDE_PIXEL_LANES
    if (n >= 8 && wide) i = storeWide(out, n, source);
#else
    (void)wide;
#endif
    Lanes lo, hi;
    for (; i + 4 <= n; i += 4) {
        if (source(i, lo, hi)) storeBytes(out + i * 4, pack((lo + 128) >> 8, (hi + 128) >> 8));
    }
    if (i == n) return;
    const int rest = n - i;
    const bool read = frameWhole && source.whole ? source(i, lo, hi) : source.tail(i, rest, lo, hi);
    if (!read) return;
    const Words px = (Words)pack((lo + 128) >> 8, (hi + 128) >> 8);
    for (int k = 0; k < rest; ++k) storeWord(out + (i + k) * 4, px[k]);
}

// Texels one per pixel, as they are.
struct RowSource {
    static constexpr bool kScaled = false;
    const uint8_t* src;
    bool whole; // a block past the end can be read
#ifdef PB_WIDE_PIXEL_LANES
    static constexpr bool kWide = true;
    PB_WIDE bool wide(int i, wide::Lanes& lo, wide::Lanes& hi) const
    {
        const wide::Bytes b = wide::load(src + i * 4);
        if (wide::allClear(b)) return false;
        lo = wide::widenLow(b);
        hi = wide::widenHigh(b);
        return true;
    }
#endif
    bool operator()(int i, Lanes& lo, Lanes& hi) const { return widened(loadBytes(src + i * 4), lo, hi); }
    bool tail(int i, int rest, Lanes& lo, Lanes& hi) const { return widened(loadPartial(src + i * 4, rest), lo, hi); }
    static bool widened(Bytes b, Lanes& lo, Lanes& hi)
    {
        if (allClear(b)) return false;
        lo = widenLow(b);
        hi = widenHigh(b);
        return true;
    }
};

// Two rows of texels blended down: upper * (256 - wy) + lower * wy, wy 1..255.
struct TwoRowSource {
    static constexpr bool kScaled = true;
    const uint8_t* upper;
    const uint8_t* lower;
    Lanes wUpper, wLower;
    bool whole; // a block past the end can be read
#ifdef PB_WIDE_PIXEL_LANES
    static constexpr bool kWide = true;
    PB_WIDE bool wide(int i, wide::Lanes& lo, wide::Lanes& hi) const
    {
        const wide::Bytes a = wide::load(upper + i * 4), b = wide::load(lower + i * 4);
        if (wide::allClear(a | b)) return false;
        const wide::Lanes wu = wide::both(wUpper), wl = wide::both(wLower);
        lo = wide::widenLow(a) * wu + wide::widenLow(b) * wl;
        hi = wide::widenHigh(a) * wu + wide::widenHigh(b) * wl;
        return true;
    }
#endif
    bool operator()(int i, Lanes& lo, Lanes& hi) const
    {
        return blended(loadBytes(upper + i * 4), loadBytes(lower + i * 4), lo, hi);
    }
    bool tail(int i, int rest, Lanes& lo, Lanes& hi) const
    {
        return blended(loadPartial(upper + i * 4, rest), loadPartial(lower + i * 4, rest), lo, hi);
    }
    bool blended(Bytes a, Bytes b, Lanes& lo, Lanes& hi) const
    {
        if (allClear(a | b)) return false;
        lo = widenLow(a) * wUpper + widenLow(b) * wLower;
        hi = widenHigh(a) * wUpper + widenHigh(b) * wLower;
        return true;
    }
};

// One colour for every pixel.
struct SolidSource {
    static constexpr bool kScaled = false;
    static constexpr bool whole = true;
    Lanes s;
    bool operator()(int, Lanes& lo, Lanes& hi) const
    {
        lo = hi = s;
        return true;
    }
    bool tail(int, int, Lanes& lo, Lanes& hi) const { return (*this)(0, lo, hi); }
#ifdef PB_WIDE_PIXEL_LANES
    static constexpr bool kWide = true;
    PB_WIDE bool wide(int, wide::Lanes& lo, wide::Lanes& hi) const
    {
        lo = hi = wide::both(s);
        return true;
    }
#endif
};

} // namespace kernels
} // namespace engine
