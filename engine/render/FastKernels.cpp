// The fast paths. Pixels go four at a time through 16-bit lanes (PixelLanes.h), eight at a
// time where the processor has AVX2 (WidePixelLanes.h), with 8-bit bilinear weights and integer
// blending; blocks whose texels are all clear are skipped.
// - Straight copies of opaque texels are memcpy; other texels one per pixel are blended as read.
// - Upright quads at scale 1 across read each pixel's texels straight from two texture rows.
//   At other scales they are filtered separably: each texture row the quad needs is filtered
//   across once into a row of frame columns (texel pairs through a column table), and each
//   frame row blends two such rows down; magnified quads reuse a filtered row for several rows,
//   and read each four columns' texel pairs out of one load of four texels. A large picture
//   drawn again at the same place across keeps its filtered rows from one frame to the next.
//   An opaque picture drawn plainly (no tint, normal blending) covers what is under it, so
//   its rows are stored over the frame instead of blended onto it.
// - Rotated quads step 16.16 texel coordinates along each row and fetch each pixel's 2x2 texel
//   block as two 8-byte loads, blended with combined weights; only the pixels near the
//   picture's edges, where coordinates need clamping, take the slower clamped fetch. Runs of
//   pixels that the picture's clear map shows read only clear texels are passed over unread.
// Everything must match the reference loops to within rounding.
#include "render/ClearTexelMap.h"
#include "render/Frame.h"
#include "render/PixelLanes.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"
#include "render/WidePixelLanes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

using namespace lanes;

enum class Tint { None, AlphaOnly, Full };

// Factors out of 256 per channel, repeated for both pixels: c becomes (c * k + 128) >> 8. A sum
// of 256ths S (a bilinear sum, at most 255 * 256) becomes ((S + bias) * k) >> 16, where the
// bias, 32768 / k, rounds it to the nearest in one step.
struct Modulation {
    Lanes k;
    Lanes bias;
    Tint kind;
    uint16_t ka;
};

Modulation modulationOf(Color4F tint)
{
    const auto factor = [](float v) { return static_cast<uint16_t>(v * 256.f + 0.5f); };
    const uint16_t ka = factor(tint.a), kr = factor(tint.r * tint.a), kg = factor(tint.g * tint.a),
                   kb = factor(tint.b * tint.a);
    Modulation m;
    m.k = Lanes{kr, kg, kb, ka, kr, kg, kb, ka};
    // At most 255, so that the biased sum stays within 16 bits (a half-level short below 129).
    const auto bias = [](uint16_t k) { return static_cast<uint16_t>(k > 128 ? 32768.f / k + 0.5f : 255.f); };
    m.bias = Lanes{bias(kr), bias(kg), bias(kb), bias(ka), bias(kr), bias(kg), bias(kb), bias(ka)};
    m.ka = ka;
    if (kr == 256 && kg == 256 && kb == 256 && ka == 256) {
        m.kind = Tint::None;
    } else if (kr == ka && kg == ka && kb == ka) {
        m.kind = Tint::AlphaOnly;
    } else {
        m.kind = Tint::Full;
    }
    return m;
}

// Modulates four premultiplied source pixels (lo: pixels 0 and 1, hi: 2 and 3; values, or
// sums of 256ths when Scaled) and blends them onto the four destination pixels dst.
template <BlendMode B, Tint K, bool Scaled>
inline Bytes blended(Bytes dst, Lanes lo, Lanes hi, const Modulation& m)
{
    if constexpr (Scaled && K == Tint::None) {
        lo = (lo + 128) >> 8;
        hi = (hi + 128) >> 8;
    } else if constexpr (Scaled) {
        lo = mulHigh(lo + m.bias, m.k);
        hi = mulHigh(hi + m.bias, m.k);
    } else if constexpr (K != Tint::None) {
        lo = (lo * m.k + 128) >> 8;
        hi = (hi * m.k + 128) >> 8;
    }
    if constexpr (B == BlendMode::Normal) {
        // s + d * (255 - sa) / 255, rounded; premultiplied sources keep it within 255, and
        // the packing cuts it there if a texture breaks that.
        lo += divide255(widenLow(dst) * (255 - alphas(lo)));
        hi += divide255(widenHigh(dst) * (255 - alphas(hi)));
        return pack(lo, hi);
    } else {
        return addSaturated(pack(lo, hi), dst); // "source alpha, one" on premultiplied colour
    }
}

template <BlendMode B, Tint K, bool Scaled>
inline void blend4(uint8_t* d, Lanes lo, Lanes hi, const Modulation& m)
{
    storeBytes(d, blended<B, K, Scaled>(loadBytes(d), lo, hi, m));
}

// One pixel, the first of lo.
template <BlendMode B, Tint K, bool Scaled>
inline void blend1(uint8_t* d, Lanes lo, const Modulation& m)
{
    const Bytes out = blended<B, K, Scaled>(fromWords(load32(d), 0, 0, 0), lo, Lanes{}, m);
    storeWord(d, ((Words)out)[0]);
}

// Eight pixels at a time where the processor has AVX2 (and drawing has not been told
// otherwise); four at a time everywhere else, and for what is left over.
bool widePixelLanesAllowed = true;

#ifdef PB_WIDE_PIXEL_LANES
inline bool useWide() { return widePixelLanesAllowed && wide::hasWidePixelLanes(); }

// blended for eight pixels, in two groups of four (see WidePixelLanes.h).
struct WideModulation {
    __m256i k, bias;
};

PB_WIDE inline WideModulation wideOf(const Modulation& m)
{
    return {wide::both((__m128i)m.k), wide::both((__m128i)m.bias)};
}

// Eight premultiplied source pixels in 16-bit lanes (lo and hi, laid out as widenLow and
// widenHigh lay out dst) over the eight destination pixels dst: s + d * (255 - sa) / 255,
// rounded, packed back to bytes.
PB_WIDE inline __m256i over8(__m256i lo, __m256i hi, __m256i dst)
{
    const __m256i full = wide::splat(255);
    lo = _mm256_add_epi16(
        lo, wide::divide255(_mm256_mullo_epi16(wide::widenLow(dst), _mm256_sub_epi16(full, wide::alphas(lo)))));
    hi = _mm256_add_epi16(
        hi, wide::divide255(_mm256_mullo_epi16(wide::widenHigh(dst), _mm256_sub_epi16(full, wide::alphas(hi)))));
    return wide::pack(lo, hi);
}

// The eight pixels at d after blending, not yet stored.
template <BlendMode B, Tint K, bool Scaled>
PB_WIDE inline __m256i blended8(const uint8_t* d, __m256i lo, __m256i hi, const WideModulation& m)
{
    const __m256i half = wide::splat(128);
    if constexpr (Scaled && K == Tint::None) {
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8);
    } else if constexpr (Scaled) {
        lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, m.bias), m.k);
        hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, m.bias), m.k);
    } else if constexpr (K != Tint::None) {
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, m.k), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, m.k), half), 8);
    }
    const __m256i dst = wide::load(d);
    if constexpr (B == BlendMode::Normal) {
        return over8(lo, hi, dst);
    } else {
        return _mm256_adds_epu8(wide::pack(lo, hi), dst);
    }
}

template <BlendMode B, Tint K, bool Scaled>
PB_WIDE inline void blend8(uint8_t* d, __m256i lo, __m256i hi, const WideModulation& m)
{
    wide::store(d, blended8<B, K, Scaled>(d, lo, hi, m));
}

// blended8 under normal blending with no tint, for sums of 256ths: a block whose eight pixels
// all come out opaque covers the destination and is given without reading it.
PB_WIDE inline __m256i coveredOrBlended8(const uint8_t* d, __m256i lo, __m256i hi)
{
    const __m256i half = wide::splat(128);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, half), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8);
    const __m256i source = wide::pack(lo, hi);
    const __m256i opaque = _mm256_cmpeq_epi8(_mm256_or_si256(source, _mm256_set1_epi32(0x00FFFFFF)), _mm256_set1_epi32(-1));
    if (_mm256_movemask_epi8(opaque) == -1) return source;
    return over8(lo, hi, wide::load(d));
}

// A span of at least eight pixels, eight at a time; returns how many pixels it took (all).
// The short end (1..7 pixels) is the block of the span's last eight, worked out before any
// pixel is written and stored after the others: the pixels it shares with the block before
// come out the same from both, since each pixel's bytes depend on its own texels and what
// lay under it alone, and nothing past the span is read or written.
template <BlendMode B, Tint K, class Source>
PB_WIDE int runWide(uint8_t* out, int n, const Modulation& m, const Source& source)
{
    const WideModulation w = wideOf(m);
    const auto blendedAt = [&](int i, __m256i lo, __m256i hi) PB_WIDE {
        if constexpr (B == BlendMode::Normal && K == Tint::None && Source::kScaled) {
            return coveredOrBlended8(out + i * 4, lo, hi);
        } else {
            return blended8<B, K, Source::kScaled>(out + i * 4, lo, hi, w);
        }
    };
    const int end = n & ~7;
    __m256i lastBlock = _mm256_setzero_si256();
    bool storeLast = false;
    if (end < n) {
        __m256i lo, hi;
        storeLast = source.wide(n - 8, lo, hi);
        if (storeLast) lastBlock = blendedAt(n - 8, lo, hi);
    }
    for (int i = 0; i < end; i += 8) {
        __m256i lo, hi;
        if (source.wide(i, lo, hi)) wide::store(out + i * 4, blendedAt(i, lo, hi));
    }
    if (storeLast) wide::store(out + (n - 8) * 4, lastBlock);
    return n;
}

// bilinear2 for two groups: texel pairs of pixels (0, 1 | 4, 5) or (2, 3 | 6, 7) and their
// spread weights.
PB_WIDE inline __m256i bilinearWide(__m256i upper, __m256i lower, __m256i fx, __m256i fy)
{
    const __m256i w11 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(fx, fy), wide::splat(128)), 8);
    const __m256i w10 = _mm256_sub_epi16(fx, w11), w01 = _mm256_sub_epi16(fy, w11);
    const __m256i w00 = _mm256_add_epi16(_mm256_sub_epi16(_mm256_sub_epi16(wide::splat(256), fx), fy), w11);
    const __m256i top = _mm256_add_epi16(_mm256_mullo_epi16(wide::widenLow(upper), w00),
                                         _mm256_mullo_epi16(wide::widenHigh(upper), w10));
    const __m256i bottom = _mm256_add_epi16(_mm256_mullo_epi16(wide::widenLow(lower), w01),
                                            _mm256_mullo_epi16(wide::widenHigh(lower), w11));
    return _mm256_add_epi16(top, bottom);
}
#endif

// Two pixels from their texel pairs (upper row: left texels, right texels; lower row alike)
// and their right and lower weights (0..255) spread over their channels, with combined weights
// w00 + w10 + w01 + w11 = 256; as sums of 256ths, at most 255 * 256.
inline Lanes bilinear2(Bytes upper, Bytes lower, Lanes fx, Lanes fy)
{
    const Lanes w11 = (fx * fy + 128) >> 8;
    const Lanes w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
    return widenLow(upper) * w00 + widenHigh(upper) * w10 + widenLow(lower) * w01 + widenHigh(lower) * w11;
}

// Copies 0..4 pixels: the short ends of spans, where a call to memcpy would cost more.
inline void copyPixels(uint8_t* to, const uint8_t* from, int pixels)
{
    for (int k = 0; k < pixels; ++k) std::memcpy(to + k * 4, from + k * 4, 4);
}

// Runs n pixels through blend4, four at a time. source(i, lo, hi) gives the block starting at
// pixel i and returns false when it is all clear; source.tail(i, rest, lo, hi) gives the last,
// short block (rest pixels, 1..3) without reading beyond what those pixels need. Source::kScaled
// tells whether it gives values or sums of 256ths. When both the source (source.whole) and the
// frame past the span (frameWhole) can be read a block further, the short block is read whole
// and only its first pixels are written.
template <BlendMode B, Tint K, class Source>
inline void runSpan(uint8_t* out, int n, const Modulation& m, const Source& source, bool frameWhole = false)
{
    int i = 0;
#ifdef PB_WIDE_PIXEL_LANES
    if constexpr (Source::kWide) {
        if (n >= 8 && useWide()) i = runWide<B, K>(out, n, m, source);
    }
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
    const __m256i half = wide::splat(128);
    const auto storeAt = [&](int i) PB_WIDE {
        __m256i lo, hi;
        if (!source.wide(i, lo, hi)) return;
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8);
        wide::store(out + i * 4, wide::pack(lo, hi));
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
void storeSpan(uint8_t* out, int n, const Source& source, bool frameWhole)
{
    static_assert(Source::kScaled, "sources of sums of 256ths only");
    int i = 0;
#ifdef PB_WIDE_PIXEL_LANES
    if (n >= 8 && useWide()) i = storeWide(out, n, source);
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

inline Bytes loadPartial(const uint8_t* p, int pixels)
{
    uint8_t block[16] = {};
    copyPixels(block, p, pixels);
    return loadBytes(block);
}

// Texels one per pixel, as they are.
struct RowSource {
    static constexpr bool kScaled = false;
    const uint8_t* src;
    bool whole; // a block past the end can be read
#ifdef PB_WIDE_PIXEL_LANES
    static constexpr bool kWide = true;
    PB_WIDE bool wide(int i, __m256i& lo, __m256i& hi) const
    {
        const __m256i b = wide::load(src + i * 4);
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
    PB_WIDE bool wide(int i, __m256i& lo, __m256i& hi) const
    {
        const __m256i a = wide::load(upper + i * 4), b = wide::load(lower + i * 4);
        if (wide::allClear(_mm256_or_si256(a, b))) return false;
        const __m256i wu = wide::both((__m128i)wUpper), wl = wide::both((__m128i)wLower);
        lo = _mm256_add_epi16(_mm256_mullo_epi16(wide::widenLow(a), wu), _mm256_mullo_epi16(wide::widenLow(b), wl));
        hi = _mm256_add_epi16(_mm256_mullo_epi16(wide::widenHigh(a), wu), _mm256_mullo_epi16(wide::widenHigh(b), wl));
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
    PB_WIDE bool wide(int, __m256i& lo, __m256i& hi) const
    {
        lo = hi = wide::both((__m128i)s);
        return true;
    }
#endif
};

// ---- Upright quads ----------------------------------------------------------------------

// A texel coordinate clamped and rounded to 1/256: the texel at or left of it and the weight
// (0..255) of the next one.
inline void tapOf(double v, double lo, double hi, int& index, int& weight)
{
    v = std::clamp(v, lo, hi); // lo >= 0, so truncation is flooring
    const int64_t q = static_cast<int64_t>(v * 256.0 + 0.5);
    index = static_cast<int>(q >> 8);
    weight = static_cast<int>(q & 255);
}

// For each frame column of an upright quad: the byte offset of a texel pair in a texture row and
// the right texel's weight (0..256) in four lanes. Pairs never reach past a row: a column on the
// last texel reads the pair before it with all the weight on the right.
struct ColumnTable {
    std::vector<int32_t> offset; // a multiple of four columns, the last one repeated
    std::vector<uint16_t> weight;
    bool consecutive = false; // every weight 0 and one texel after another: rows need no filter
    int firstTexel = 0;
    bool pairs = true; // false for a texture one texel wide: words, not pairs
    // Columns [runFirst, runLast) step one texel at a time with one weight (a quad at scale 1):
    // their texels are read straight along the row.
    int runFirst = 0, runLast = 0;
    // Magnified rows, eight columns at a time: when every four columns take their pairs from
    // four texels one after another, each such group reads those texels in one load and picks
    // its pairs out of them with byte shuffles. Per eight columns (two groups): the byte offset
    // of each group's texels, and 64 bytes of shuffles, columns 0, 1 of both groups then 2, 3,
    // laid out as texelPairs lays out its pairs.
    bool shuffled = false;
    std::vector<int32_t> groupOffset;
    std::vector<uint8_t> groupShuffle;
    // Per eight columns, their weights as the wide lanes take them: columns 0, 1 | 4, 5 then
    // 2, 3 | 6, 7.
    std::vector<uint16_t> groupWeight;
};

// Fills the table's shuffles, or leaves shuffled false when some group of four columns reaches
// over more than four texels (a quad shrunk, or not magnified enough).
#ifdef PB_WIDE_PIXEL_LANES
void buildShuffles(int textureWidth, ColumnTable& t)
{
    const int groups = static_cast<int>(t.offset.size()) / 8 * 2;
    if (!t.pairs || textureWidth < 4 || groups == 0) return;
    t.groupOffset.resize(static_cast<size_t>(groups));
    t.groupShuffle.resize(static_cast<size_t>(groups) * 32);
    t.groupWeight.resize(static_cast<size_t>(groups) * 16);
    for (int g = 0; g < groups; ++g) {
        const int32_t* off = &t.offset[g * 4];
        const int32_t least = std::min(std::min(off[0], off[1]), std::min(off[2], off[3]));
        const int32_t most = std::max(std::max(off[0], off[1]), std::max(off[2], off[3]));
        // Four texels from base, never past the row's end; the right texel of each pair in them.
        const int32_t base = std::min(least, (textureWidth - 4) * 4);
        if (most + 4 - base > 12) return;
        t.groupOffset[g] = base;
        // Group g's shuffles and weights sit in the half of its eight-column block that holds it.
        uint8_t* pick = &t.groupShuffle[(g / 2) * 64 + (g % 2) * 16];
        uint16_t* weight = &t.groupWeight[(g / 2) * 32 + (g % 2) * 8];
        std::memcpy(weight, &t.weight[g * 16], 16);           // columns 0, 1
        std::memcpy(weight + 16, &t.weight[g * 16 + 8], 16); // columns 2, 3
        for (int half = 0; half < 2; ++half) { // columns 0, 1 then 2, 3
            // A texel's four bytes from byte b: b, b + 1, b + 2, b + 3 in one word.
            const auto texel = [](int32_t b) { return static_cast<uint32_t>(b) * 0x01010101u + 0x03020100u; };
            const int32_t a = off[half * 2] - base, b = off[half * 2 + 1] - base;
            const uint32_t words[4] = {texel(a), texel(b), texel(a + 4), texel(b + 4)}; // left a, left b, right a, right b
            std::memcpy(pick + half * 32, words, sizeof words);
        }
    }
    t.shuffled = true;
}
#endif

#ifdef PB_WIDE_PIXEL_LANES
// tapOf for the columns lo + j, j in [0, count) (a multiple of four), as index * 256 + weight,
// four at a time: the same steps in the same order, so the same roundings.
PB_WIDE void tapsWide(const TexelMap& map, int lo, int count, int32_t* taps)
{
    const __m256d xPx = _mm256_set1_pd(map.xPx), x0 = _mm256_set1_pd(map.x0);
    const __m256d minX = _mm256_set1_pd(map.minX), maxX = _mm256_set1_pd(map.maxX);
    const __m256d scale = _mm256_set1_pd(256.0), half = _mm256_set1_pd(0.5), four = _mm256_set1_pd(4.0);
    __m256d column = _mm256_setr_pd(lo, lo + 1.0, lo + 2.0, lo + 3.0);
    for (int j = 0; j < count; j += 4) {
        const __m256d v = _mm256_min_pd(_mm256_max_pd(_mm256_add_pd(_mm256_mul_pd(xPx, column), x0), minX), maxX);
        const __m128i q = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(v, scale), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps + j), q);
        column = _mm256_add_pd(column, four);
    }
}
#endif

#ifdef PB_WIDE_PIXEL_LANES
// The table's columns from their taps (index * 256 + weight, in offset), four at a time, as
// buildColumns makes them one at a time: offsets and weights for all padded columns, whether
// the first n step one texel at a time with weight 0.
PB_WIDE bool columnsWide(int32_t* offset, uint16_t* weight, int n, int padded, int textureWidth, bool pairs)
{
    const __m128i first = _mm_set1_epi32(offset[0] >> 8);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i byte = _mm_set1_epi32(255), count = _mm_set1_epi32(n);
    // A texel pair never reaches past the row: the last texel is read as the right of a pair.
    const __m128i lastLeft = _mm_set1_epi32(textureWidth - 2), all = _mm_set1_epi32(256);
    __m128i broken = _mm_setzero_si128();
    for (int j = 0; j < padded; j += 4) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offset + j));
        __m128i index = _mm_srai_epi32(q, 8), w = _mm_and_si128(q, byte);
        const __m128i column = _mm_add_epi32(lanes, _mm_set1_epi32(j));
        const __m128i counted = _mm_cmpgt_epi32(count, column);
        const __m128i stepped = _mm_and_si128(_mm_cmpeq_epi32(w, _mm_setzero_si128()),
                                              _mm_cmpeq_epi32(index, _mm_add_epi32(first, column)));
        broken = _mm_or_si128(broken, _mm_andnot_si128(stepped, counted));
        if (pairs) {
            const __m128i atEnd = _mm_cmpgt_epi32(index, lastLeft);
            index = _mm_blendv_epi8(index, lastLeft, atEnd);
            w = _mm_blendv_epi8(w, all, atEnd);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offset + j), _mm_slli_epi32(index, 2));
        const __m128i w16 = _mm_packus_epi32(w, w);         // w0 w1 w2 w3, twice
        const __m128i w2 = _mm_unpacklo_epi16(w16, w16);    // w0 w0 w1 w1 w2 w2 w3 w3
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weight + j * 4), _mm_unpacklo_epi32(w2, w2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weight + j * 4 + 8), _mm_unpackhi_epi32(w2, w2));
    }
    return _mm_testz_si128(broken, broken);
}
#endif

void buildColumns(const TexelMap& map, int textureWidth, int lo, int hi, ColumnTable& t)
{
    const int n = hi - lo;
    const int padded = (n + 3) & ~3;
    t.offset.resize(static_cast<size_t>(padded));
    t.weight.resize(static_cast<size_t>(padded) * 4);
    t.pairs = textureWidth >= 2;
    // Locals, so that the stores into the table do not make the compiler reload them.
    int32_t* const offset = t.offset.data();
    uint16_t* const weight = t.weight.data();
    const bool pairs = t.pairs;
    const double xPx = map.xPx, x0 = map.x0, minX = map.minX, maxX = map.maxX;
    bool consecutive = true;
    int previous = 0, firstTexel = 0;
    // In the wide lanes the taps go first into the offsets, which each column's own replaces.
    bool built = false;
#ifdef PB_WIDE_PIXEL_LANES
    if (useWide()) {
        tapsWide(map, lo, padded, offset);
        firstTexel = offset[0] >> 8;
        consecutive = columnsWide(offset, weight, n, padded, textureWidth, pairs);
        built = true;
    }
#endif
    for (int j = 0; j < n && !built; ++j) {
        int index, w;
        tapOf(xPx * (lo + j) + x0, minX, maxX, index, w);
        if (j == 0) firstTexel = index;
        consecutive = consecutive && w == 0 && (j == 0 || index == previous + 1);
        previous = index;
        if (pairs && index >= textureWidth - 1) { // w is 0 here
            index = textureWidth - 2;
            w = 256;
        }
        offset[j] = index * 4;
        for (int k = 0; k < 4; ++k) weight[j * 4 + k] = static_cast<uint16_t>(w); // four lanes
    }
    t.consecutive = consecutive;
    t.firstTexel = firstTexel;
    for (int j = n; j < padded; ++j) { // the last column again, so rows filter in whole blocks
        offset[j] = offset[n - 1];
        std::copy_n(&weight[(n - 1) * 4], 4, &weight[j * 4]);
    }
    // The run through the middle column, grown both ways.
    const auto inRun = [&](int j, int from) {
        return t.offset[j] == t.offset[from] + (j - from) * 4 && t.weight[j * 4] == t.weight[from * 4];
    };
    const int mid = n / 2;
    int first = mid, last = mid + 1;
    while (first > 0 && inRun(first - 1, mid)) --first;
    while (last < n && inRun(last, mid)) ++last;
    t.runFirst = t.pairs ? first : 0;
    t.runLast = t.pairs ? last : 0;
    t.shuffled = false;
#ifdef PB_WIDE_PIXEL_LANES
    if (useWide()) buildShuffles(textureWidth, t);
#endif
}

#ifdef PB_WIDE_PIXEL_LANES
// Eight columns from their texel pairs (lo8: columns 0, 1 | 4, 5; hi8: 2, 3 | 6, 7, as
// texelPairs gives them) and the right texels' weights w (0..256) spread over the channels:
// left + (right - left) * w / 256, rounded; the same as (left * (256 - w) + right * w + 128) >> 8,
// in one multiply (the difference times 128 stays within 16 bits).
PB_WIDE inline __m256i mixedPair(__m256i left, __m256i right, __m256i w)
{
    return _mm256_add_epi16(left, _mm256_mulhrs_epi16(_mm256_slli_epi16(_mm256_sub_epi16(right, left), 7), w));
}

PB_WIDE inline __m256i filteredPairs(__m256i lo8, __m256i hi8, __m256i wLo, __m256i wHi)
{
    const __m256i lo = mixedPair(wide::widenLow(lo8), wide::widenHigh(lo8), wLo);
    const __m256i hi = mixedPair(wide::widenLow(hi8), wide::widenHigh(hi8), wHi);
    return wide::pack(lo, hi);
}

// The weights of columns j, j + 1 | j + 4, j + 5 (wLo) and j + 2, j + 3 | j + 6, j + 7 (wHi).
PB_WIDE inline void weightsAt(const uint16_t* weight, int j, __m256i& wLo, __m256i& wHi)
{
    const auto at = [&](int column) PB_WIDE {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + column * 4));
    };
    wLo = wide::halves(at(j), at(j + 4));
    wHi = wide::halves(at(j + 2), at(j + 6));
}

// Texel pairs through the column table, eight columns at a time from column j up to end (both
// multiples of four); returns where it stopped.
PB_WIDE int filterPairsWide(const uint8_t* texRow, const int32_t* off, const uint16_t* weight, int j, int end,
                            uint8_t* out)
{
    for (; j + 8 <= end; j += 8) {
        const uint8_t* r = texRow;
        const __m256i lo8 = wide::texelPairs(r + off[j], r + off[j + 1], r + off[j + 4], r + off[j + 5]);
        const __m256i hi8 = wide::texelPairs(r + off[j + 2], r + off[j + 3], r + off[j + 6], r + off[j + 7]);
        if (wide::allClear(_mm256_or_si256(lo8, hi8))) {
            wide::store(out + j * 4, _mm256_setzero_si256());
            continue;
        }
        __m256i wLo, wHi;
        weightsAt(weight, j, wLo, wHi);
        wide::store(out + j * 4, filteredPairs(lo8, hi8, wLo, wHi));
    }
    return j;
}

// filterPairsWide for a table with shuffles, from its first column; returns where it stopped.
PB_WIDE int filterShuffledWide(const uint8_t* texRow, const ColumnTable& t, uint8_t* out)
{
    const int32_t* base = t.groupOffset.data();
    const uint8_t* pick = t.groupShuffle.data();
    const uint16_t* weight = t.groupWeight.data();
    const int end = static_cast<int>(t.groupOffset.size()) * 4;
    int j = 0;
    for (; j < end; j += 8, base += 2, pick += 64, weight += 32) {
        const __m256i texels = wide::halves(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texRow + base[0])),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(texRow + base[1])));
        if (wide::allClear(texels)) {
            wide::store(out + j * 4, _mm256_setzero_si256());
            continue;
        }
        const __m256i lo8 = _mm256_shuffle_epi8(texels, wide::load(pick));
        const __m256i hi8 = _mm256_shuffle_epi8(texels, wide::load(pick + 32));
        wide::store(out + j * 4, filteredPairs(lo8, hi8, wide::load(weight), wide::load(weight + 16)));
    }
    return j;
}
#endif

// One texture row filtered across into the table's columns.
void filterRow(const uint8_t* texRow, const ColumnTable& t, uint8_t* out)
{
    const int n = static_cast<int>(t.offset.size());
    const int32_t* off = t.offset.data();
    const uint16_t* weight = t.weight.data();
    int j = 0;
    const auto gathered = [&](int end) {
#ifdef PB_WIDE_PIXEL_LANES
        if (t.pairs && end - j >= 8 && useWide()) j = filterPairsWide(texRow, off, weight, j, end, out);
#endif
        for (; j < end; j += 4) {
            Bytes p01, p23;
            if (t.pairs) {
                p01 = texelPairs(texRow + off[j], texRow + off[j + 1]);
                p23 = texelPairs(texRow + off[j + 2], texRow + off[j + 3]);
            } else {
                const uint32_t a = load32(texRow + off[j]), b = load32(texRow + off[j + 1]);
                const uint32_t c = load32(texRow + off[j + 2]), d = load32(texRow + off[j + 3]);
                p01 = fromWords(a, b, a, b);
                p23 = fromWords(c, d, c, d);
            }
            if (allClear(p01 | p23)) {
                storeBytes(out + j * 4, Bytes{});
                continue;
            }
            const Lanes w01 = loadLanes(weight + j * 4), w23 = loadLanes(weight + j * 4 + 8);
            const Lanes lo = (widenLow(p01) * (256 - w01) + widenHigh(p01) * w01 + 128) >> 8;
            const Lanes hi = (widenLow(p23) * (256 - w23) + widenHigh(p23) * w23 + 128) >> 8;
            storeBytes(out + j * 4, pack(lo, hi));
        }
    };
#ifdef PB_WIDE_PIXEL_LANES
    if (t.shuffled && useWide()) { // magnified: no run at scale 1 to read straight
        j = filterShuffledWide(texRow, t, out);
        gathered(n);
        return;
    }
#endif
    // Whole blocks inside the run read four texels and their right neighbours in two loads.
    const int runStart = (t.runFirst + 3) & ~3, runEnd = t.runLast & ~3;
    if (runEnd - runStart >= 4) {
        gathered(runStart);
        const Lanes right = splat(weight[runStart * 4]), left = 256 - right;
        const uint8_t* src = texRow + off[runStart];
        for (; j < runEnd; j += 4, src += 16) {
            const Bytes a = loadBytes(src), b = loadBytes(src + 4);
            if (allClear(a | b)) {
                storeBytes(out + j * 4, Bytes{});
                continue;
            }
            const Lanes lo = (widenLow(a) * left + widenLow(b) * right + 128) >> 8;
            const Lanes hi = (widenHigh(a) * left + widenHigh(b) * right + 128) >> 8;
            storeBytes(out + j * 4, pack(lo, hi));
        }
    }
    gathered(n);
}

// Every row a large magnified picture was filtered into, kept from quad to quad and so from
// frame to frame: a background or a sky drawn again at the same place across (any height)
// reads its rows as filtered the first time. A filtered row depends on the texture row and the
// column table alone, and the table on the texel mapping across, the quad's widest columns and
// the texture's width, so a picture of the same serial under the same key gives the same
// bytes. A picture is kept when it is drawn under the key it had in the frame before, so that
// one moving across or pulsing allocates nothing, and let go once a frame passes without it
// (or, the least recently used first, when there are too many or too many bytes). Each drawing
// thread keeps its own (its band fills only the rows it reads).
class KeptFilteredRows {
public:
    struct Key {
        uint64_t serial = 0;
        double xPx = 0, x0 = 0, minX = 0, maxX = 0;
        int lo = 0, hi = 0, textureWidth = 0, textureHeight = 0;
        bool wideLanes = false;
        bool operator==(const Key& o) const
        {
            return serial == o.serial && xPx == o.xPx && x0 == o.x0 && minX == o.minX && maxX == o.maxX &&
                   lo == o.lo && hi == o.hi && textureWidth == o.textureWidth &&
                   textureHeight == o.textureHeight && wideLanes == o.wideLanes;
        }
    };
    struct Entry {
        Key key;
        ColumnTable columns;
        std::unique_ptr<uint8_t[]> rows; // textureHeight rows of stride bytes, filled as asked for
        size_t capacity = 0;             // bytes rows holds
        size_t stride = 0;
        std::vector<uint8_t> filled;     // per texture row
        uint64_t lastUse = 0;
        uint64_t lastFrame = 0;
    };
    struct Seen {
        Key key;
        uint64_t frame = 0;
    };

    // Quads narrower than this many columns, or of fewer texture rows, are not worth keeping.
    static constexpr int kLeastColumns = 256;
    static constexpr int kLeastRows = 32;
    static constexpr size_t kEntries = 24;
    static constexpr size_t kBytes = size_t{24} << 20;

    static bool allowed;

    // Bumped to have every thread let go of what it keeps (the pictures may be gone).
    static std::atomic<uint64_t> generation;
    // The frame being drawn, counted from 1.
    static std::atomic<uint64_t> frame;

    // The calling thread's, emptied first when it was told to let go since it last looked.
    static KeptFilteredRows& ofThisThread()
    {
        thread_local KeptFilteredRows kept;
        const uint64_t now = generation.load(std::memory_order_relaxed);
        if (kept.generation_ != now) {
            kept.entries_.clear();
            kept.seen_.fill(Seen{});
            kept.generation_ = now;
        }
        return kept;
    }

    static bool worthKeeping(const Key& key)
    {
        return allowed && key.serial != 0 && key.hi - key.lo >= kLeastColumns && key.textureHeight >= kLeastRows;
    }

    Entry* find(const Key& key)
    {
        for (Entry& e : entries_) {
            if (e.key == key) {
                e.lastUse = ++uses_;
                e.lastFrame = frame.load(std::memory_order_relaxed);
                return &e;
            }
        }
        return nullptr;
    }

    // The entry for key with the columns given, when the frame before drew a quad of that key;
    // nullptr otherwise.
    Entry* offer(const Key& key, const ColumnTable& columns)
    {
        const uint64_t now = frame.load(std::memory_order_relaxed);
        const auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.key == key; });
        if (seen == seen_.end()) {
            seen_[nextSeen_] = Seen{key, now};
            nextSeen_ = (nextSeen_ + 1) % seen_.size();
            return nullptr;
        }
        if (seen->frame + 1 != now) {
            seen->frame = now;
            return nullptr;
        }
        *seen = Seen{};
        const size_t stride = (columns.offset.size() + 4) * 4; // a block of slack, as FilteredRows
        const size_t bytes = stride * static_cast<size_t>(key.textureHeight);
        if (bytes > kBytes) return nullptr;
        // Room first: what the frame before did not draw goes, then the least recently used,
        // and the last to go lends its memory.
        std::unique_ptr<uint8_t[]> rows;
        size_t capacity = 0;
        const auto letGo = [&](std::vector<Entry>::iterator e) {
            rows = std::move(e->rows);
            capacity = e->capacity;
            return entries_.erase(e);
        };
        for (auto e = entries_.begin(); e != entries_.end();) e = e->lastFrame + 1 < now ? letGo(e) : e + 1;
        while (!entries_.empty() && (entries_.size() >= kEntries || held() + bytes > kBytes)) {
            letGo(std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
        }
        if (capacity < bytes) {
            rows.reset(new uint8_t[bytes]); // left untouched: only the rows filled take memory
            capacity = bytes;
        }
        Entry& e = entries_.emplace_back();
        e.key = key;
        e.columns = columns;
        e.rows = std::move(rows);
        e.capacity = capacity;
        e.stride = stride;
        e.filled.assign(static_cast<size_t>(key.textureHeight), 0);
        e.lastUse = ++uses_;
        e.lastFrame = now;
        return &e;
    }

    size_t filledBytes() const
    {
        size_t total = 0;
        for (const Entry& e : entries_) {
            total += e.stride * static_cast<size_t>(std::count(e.filled.begin(), e.filled.end(), 1));
        }
        return total;
    }

private:
    size_t held() const
    {
        size_t total = 0;
        for (const Entry& e : entries_) total += e.capacity;
        return total;
    }

    std::vector<Entry> entries_;
    std::array<Seen, kEntries> seen_{}; // keys drawn but not kept, as many as may be kept
    size_t nextSeen_ = 0;
    uint64_t uses_ = 0;
    uint64_t generation_ = 0;
};

bool KeptFilteredRows::allowed = true;
std::atomic<uint64_t> KeptFilteredRows::generation{0};
std::atomic<uint64_t> KeptFilteredRows::frame{1};

// The last two filtered rows, kept while the frame rows move along the texture.
class FilteredRows {
public:
    // kept, when given, holds every row filtered for this picture under these columns.
    FilteredRows(const Frame& texture, const ColumnTable& columns, std::vector<uint8_t> (&buffers)[2],
                 KeptFilteredRows::Entry* kept)
        : texture_(texture), columns_(columns), kept_(kept)
    {
        if (kept_) return;
        // A block of slack: the short end of a span may be read whole (what the slack holds
        // never reaches a drawn pixel). Grown only, so that a quad after a smaller one does not
        // clear its rows first.
        const size_t bytes = (columns.offset.size() + 4) * 4;
        for (int i = 0; i < 2; ++i) {
            if (buffers[i].size() < bytes) buffers[i].resize(bytes);
            slots_[i].pixels = buffers[i].data();
        }
    }

    // True when rows come with a block of slack after them (filtered rows, not the texture's).
    bool slack() const { return !columns_.consecutive; }

    // Texture rows a and b filtered; b is read only when wantB.
    void rows(int a, int b, bool wantB, const uint8_t*& rowA, const uint8_t*& rowB)
    {
        if (columns_.consecutive) {
            rowA = texture_.row(a) + columns_.firstTexel * 4;
            rowB = wantB ? texture_.row(b) + columns_.firstTexel * 4 : rowA;
            return;
        }
        rowA = fill(a, wantB ? b : -1);
        rowB = wantB ? fill(b, a) : rowA;
    }

private:
    struct Slot {
        uint8_t* pixels = nullptr;
        int row = -1;
    };

    // The slot holding texRow, filtered now if neither holds it, without giving up keep.
    const uint8_t* fill(int texRow, int keep)
    {
        if (kept_) {
            uint8_t* row = kept_->rows.get() + kept_->stride * static_cast<size_t>(texRow);
            if (!kept_->filled[static_cast<size_t>(texRow)]) {
                filterRow(texture_.row(texRow), columns_, row);
                std::memset(row + columns_.offset.size() * 4, 0, 16); // the slack, read but never shown
                kept_->filled[static_cast<size_t>(texRow)] = 1;
            }
            return row;
        }
        for (Slot& s : slots_) {
            if (s.row == texRow) return s.pixels;
        }
        Slot& s = slots_[0].row == keep ? slots_[1] : slots_[0];
        s.row = texRow;
        filterRow(texture_.row(texRow), columns_, s.pixels);
        return s.pixels;
    }

    const Frame& texture_;
    const ColumnTable& columns_;
    KeptFilteredRows::Entry* kept_;
    Slot slots_[2];
};

#ifdef PB_WIDE_PIXEL_LANES
// The eight-column blocks of a scale-1 run (see drawUnitRow); returns how many columns they took.
template <BlendMode B, Tint K>
PB_WIDE int unitRunWide(uint8_t* out, const uint8_t* upper, const uint8_t* lower, int count, int wx, int wy,
                        const Modulation& m)
{
    const WideModulation w = wideOf(m);
    const int c11 = (wx * wy + 128) >> 8;
    const __m256i w11 = wide::splat(static_cast<uint16_t>(c11)), w10 = wide::splat(static_cast<uint16_t>(wx - c11));
    const __m256i w01 = wide::splat(static_cast<uint16_t>(wy - c11));
    const __m256i w00 = wide::splat(static_cast<uint16_t>(256 - wx - wy + c11));
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const uint8_t* a = upper + j * 4;
        const uint8_t* c = lower + j * 4;
        const __m256i ul = wide::load(a), ur = wide::load(a + 4), ll = wide::load(c), lr = wide::load(c + 4);
        if (wide::allClear(_mm256_or_si256(_mm256_or_si256(ul, ur), _mm256_or_si256(ll, lr)))) continue;
        const __m256i lo = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(wide::widenLow(ul), w00), _mm256_mullo_epi16(wide::widenLow(ur), w10)),
            _mm256_add_epi16(_mm256_mullo_epi16(wide::widenLow(ll), w01), _mm256_mullo_epi16(wide::widenLow(lr), w11)));
        const __m256i hi = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(wide::widenHigh(ul), w00), _mm256_mullo_epi16(wide::widenHigh(ur), w10)),
            _mm256_add_epi16(_mm256_mullo_epi16(wide::widenHigh(ll), w01), _mm256_mullo_epi16(wide::widenHigh(lr), w11)));
        blend8<B, K, true>(out + j * 4, lo, hi, w);
    }
    return j;
}
#endif

// Columns [first, last) of a frame row at scale 1 across, straight from two texture rows (the
// lower one read only when wy > 0): texel pairs one after another along the run of the column
// table, one column at a time outside it.
template <BlendMode B, Tint K>
void drawUnitRow(uint8_t* out, int first, int last, const uint8_t* upper, const uint8_t* lower, int wy,
                 const ColumnTable& t, const Modulation& m)
{
    const int runStart = std::clamp(t.runFirst, first, last);
    const int runLimit = std::clamp(t.runLast, runStart, last);
    const int runEnd = runStart + (runLimit - runStart) / 4 * 4;
    const Lanes fy = splat(static_cast<uint16_t>(wy));
    const auto column = [&](int j) {
        const int32_t off = t.offset[j];
        const Bytes u = texelPairs(upper + off, upper + off), l = texelPairs(lower + off, lower + off);
        if (allClear(u | l)) return;
        blend1<B, K, true>(out + (j - first) * 4, bilinear2(u, l, splat(t.weight[j * 4]), fy), m);
    };
    for (int j = first; j < runStart; ++j) column(j);
    int after = runEnd; // where the single columns resume
    if (runStart < runEnd) {
        const uint16_t wx = t.weight[runStart * 4];
        const Lanes w11 = splat(static_cast<uint16_t>((wx * wy + 128) >> 8));
        const Lanes w10 = splat(wx) - w11, w01 = fy - w11, w00 = 256 - splat(wx) - fy + w11;
        const uint8_t* const a0 = upper + t.offset[runStart];
        const uint8_t* const c0 = lower + t.offset[runStart];
        uint8_t* const o0 = out + (runStart - first) * 4;
        // Texels j.. and their right neighbours j + 1.., in each row.
        const auto block = [&](int j, Lanes& lo, Lanes& hi) {
            const uint8_t* a = a0 + (j - runStart) * 4;
            const uint8_t* c = c0 + (j - runStart) * 4;
            const Bytes ul = loadBytes(a), ur = loadBytes(a + 4), ll = loadBytes(c), lr = loadBytes(c + 4);
            if (allClear(ul | ur | ll | lr)) return false;
            lo = widenLow(ul) * w00 + widenLow(ur) * w10 + widenLow(ll) * w01 + widenLow(lr) * w11;
            hi = widenHigh(ul) * w00 + widenHigh(ur) * w10 + widenHigh(ll) * w01 + widenHigh(lr) * w11;
            return true;
        };
        Lanes lo, hi;
        int j = runStart;
#ifdef PB_WIDE_PIXEL_LANES
        if (runEnd - runStart >= 8 && useWide()) j += unitRunWide<B, K>(o0, a0, c0, runEnd - runStart, wx, wy, m);
#endif
        for (; j < runEnd; j += 4) {
            if (block(j, lo, hi)) blend4<B, K, true>(o0 + (j - runStart) * 4, lo, hi, m);
        }
        // The run's last few columns as one block ending with it, of which only they are written.
        if (runEnd < runLimit) {
            after = runLimit;
            const int j = runLimit - 4, keep = runLimit - runEnd;
            uint8_t* o = o0 + (j - runStart) * 4;
            if (block(j, lo, hi)) {
                const Words px = (Words)blended<B, K, true>(loadBytes(o), lo, hi, m);
                for (int k = 4 - keep; k < 4; ++k) storeWord(o + k * 4, px[k]);
            }
        }
    }
    for (int j = after; j < last; ++j) column(j);
}

// The rows of an upright quad (its widest span starting at column lo) from its texture rows
// filtered across by columns (kept, when given, holds them from earlier quads), blended down
// two at a time.
template <BlendMode B, Tint K>
void drawFiltered(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m, int lo,
                  const ColumnTable& columns, std::vector<uint8_t> (&buffers)[2], KeptFilteredRows::Entry* kept)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    FilteredRows filtered(tex, columns, buffers, kept);
    // Reads past a span stay within the rows drawn here: the rows below may be another band's.
    const uint8_t* const frameEnd = target.row(spans.lastRow() + 1);
    const uint8_t* const textureEnd = tex.data() + static_cast<size_t>(tex.width()) * tex.height() * 4;
    // An opaque picture drawn plainly covers what is under it: its rows are stored, not blended.
    const bool covers = K == Tint::None && B == BlendMode::Normal && job.textureOpaque;

    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        int i0, wy;
        tapOf(map.yRow * row + map.y0, map.minY, map.maxY, i0, wy);
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        const int n = x1 - x0;
        const size_t skip = static_cast<size_t>(x0 - lo) * 4;
        const uint8_t* upper;
        const uint8_t* lower;
        filtered.rows(i0, i0 + 1, wy != 0, upper, lower);
        upper += skip;
        lower += skip;
        const bool frameWhole = out + n * 4 + 12 <= frameEnd;
        const bool whole = filtered.slack() || std::max(upper, lower) + n * 4 + 12 <= textureEnd;
        if (wy == 0) {
            if (covers) {
                std::memcpy(out, upper, static_cast<size_t>(n) * 4);
            } else {
                runSpan<B, K>(out, n, m, RowSource{upper, whole}, frameWhole);
            }
            continue;
        }
        const TwoRowSource source{upper, lower, splat(static_cast<uint16_t>(256 - wy)), splat(static_cast<uint16_t>(wy)),
                                  whole};
        if (covers) {
            storeSpan(out, n, source, frameWhole);
        } else {
            runSpan<B, K>(out, n, m, source, frameWhole);
        }
    }
}

template <BlendMode B, Tint K>
void drawUpright(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    // The widest span of the whole quad decides the column table (columns depend on x alone),
    // so that a band of its rows takes the same path as the whole quad.
    int lo, hi;
    spans.widest(lo, hi);
    if (lo >= hi) return;

    // Kept between quads so that drawing allocates nothing; reached once (each thread_local
    // access may be a call).
    struct Scratch {
        ColumnTable columns;
        std::vector<uint8_t> buffers[2];
    };
    thread_local Scratch scratch;
    Scratch& kept = scratch;
    ColumnTable& columns = kept.columns;
    std::vector<uint8_t>(&buffers)[2] = kept.buffers;
    // A large picture drawn again where it was across reads its rows as filtered before.
    KeptFilteredRows& keptRows = KeptFilteredRows::ofThisThread();
    const KeptFilteredRows::Key key{job.textureSerial, map.xPx, map.x0, map.minX, map.maxX, lo, hi,
                                    tex.width(), tex.height(), useWide()};
    const bool keepable = KeptFilteredRows::worthKeeping(key);
    KeptFilteredRows::Entry* keptEntry = keepable ? keptRows.find(key) : nullptr;
    if (keptEntry) {
        drawFiltered<B, K>(target, spans, job, m, lo, keptEntry->columns, buffers, keptEntry);
        return;
    }
    buildColumns(map, tex.width(), lo, hi, columns);
    // Scale 1 across: mostly one run of columns, read straight from the texture rows.
    if (!columns.consecutive && (columns.runLast - columns.runFirst) * 4 >= (hi - lo) * 3 &&
        columns.runLast - columns.runFirst >= 8) {
        for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
            int x0, x1;
            spans.span(row, x0, x1);
            if (x0 >= x1) continue;
            int i0, wy;
            tapOf(map.yRow * row + map.y0, map.minY, map.maxY, i0, wy);
            const uint8_t* upper = tex.row(i0);
            drawUnitRow<B, K>(target.row(row) + static_cast<size_t>(x0) * 4, x0 - lo, x1 - lo, upper,
                              wy ? tex.row(i0 + 1) : upper, wy, columns, m);
        }
        return;
    }
    // Rows straight from the texture need no keeping.
    if (keepable && !columns.consecutive) keptEntry = keptRows.offer(key, columns);
    drawFiltered<B, K>(target, spans, job, m, lo, keptEntry ? keptEntry->columns : columns, buffers, keptEntry);
}

// ---- Rotated quads -------------------------------------------------------------------------

// A run of the pixels i in [0, n) where lo <= start + step * i <= hi, as [first, last): all
// of them give or take one at either end, the ones it leaves out go the careful way. Estimated
// in floating point (inverse: 1 / step), then checked exactly at both ends.
inline void insideRange(int64_t start, int64_t step, double inverse, int64_t lo, int64_t hi, int n, int& first,
                        int& last)
{
    const auto inside = [&](int i) {
        const int64_t v = start + step * i;
        return v >= lo && v <= hi;
    };
    if (step == 0) {
        first = 0;
        last = inside(0) ? n : 0;
        return;
    }
    double a = static_cast<double>(lo - start) * inverse;
    double b = static_cast<double>(hi - start) * inverse;
    if (a > b) std::swap(a, b);
    int f = static_cast<int>(std::clamp(std::ceil(a), 0.0, static_cast<double>(n)));
    int l = static_cast<int>(std::clamp(std::floor(b) + 1, 0.0, static_cast<double>(n)));
    while (f < l && !inside(f)) ++f;
    while (l > f && !inside(l - 1)) --l;
    first = f;
    last = l;
}

// Texel coordinates in 16.16 fixed point along one frame row. Pictures are at most 16384
// texels a side, so they fit 32 bits with room to spare.
constexpr int kFraction = 16;
constexpr int32_t kHalfStep = 1 << 7; // half of 1/256 texel: weights are rounded, not cut

// Turned quads pass over what their picture's clear map shows to be clear unless told not to.
bool clearSkippingAllowed = true;

struct Stepper {
    const uint8_t* texels;
    int32_t pitch;
    int32_t minX, maxX, minY, maxY; // clamping bounds
    int32_t dx, dy;                 // per pixel
    // The picture's clear map (ClearTexelMap::windows, null when it has none) and its blocks
    // across; whether runs of four (skipFours) or eight (skipEights) pixels are asked about
    // it, which they are only when they reach no further than its windows do.
    const uint8_t* clearWindows;
    ptrdiff_t clearStride;
    bool skipFours, skipEights;
    // From a run's first pixel to its least coordinates: the step times the run's length
    // less one where the step is negative, else 0.
    int32_t leastX4, leastY4, leastX8, leastY8;
};

// Whether a run of interior pixels reads only clear texels, so that drawing it would leave the
// frame as it is: the window of the clear map at the block of its least coordinates is clear.
// Interior coordinates are not negative, so that block is on the map.
inline bool readsOnlyClear(const Stepper& st, int32_t leastX, int32_t leastY)
{
    constexpr int kToBlock = kFraction + ClearTexelMap::kBlockShift;
    return st.clearWindows[(leastY >> kToBlock) * st.clearStride + (leastX >> kToBlock)] != 0;
}

// Pixels whose coordinates may need clamping, one at a time: each texel fetched on its own, a
// neighbour with weight 0 never read (it may lie beyond the picture).
template <BlendMode B, Tint K>
void drawClamped(uint8_t* out, int n, const Stepper& st, int32_t x, int32_t y, const Modulation& m)
{
    for (int i = 0; i < n; ++i, out += 4) {
        // In 64 bits, so that stepping can never overflow, however the quad is stretched.
        const int64_t ux = x + int64_t{st.dx} * i, uy = y + int64_t{st.dy} * i;
        const int32_t cx = static_cast<int32_t>(std::clamp<int64_t>(ux, st.minX, st.maxX)) + kHalfStep;
        const int32_t cy = static_cast<int32_t>(std::clamp<int64_t>(uy, st.minY, st.maxY)) + kHalfStep;
        const uint16_t fx = static_cast<uint16_t>((cx >> (kFraction - 8)) & 255);
        const uint16_t fy = static_cast<uint16_t>((cy >> (kFraction - 8)) & 255);
        const uint8_t* p0 = st.texels + static_cast<ptrdiff_t>(cy >> kFraction) * st.pitch + (cx >> kFraction) * 4;
        const uint8_t* p1 = fy ? p0 + st.pitch : p0;
        const int right = fx ? 4 : 0;
        const uint32_t t00 = load32(p0), t10 = load32(p0 + right), t01 = load32(p1), t11 = load32(p1 + right);
        if ((t00 | t10 | t01 | t11) == 0) continue;
        const Lanes s = bilinear2(fromWords(t00, 0, t10, 0), fromWords(t01, 0, t11, 0), splat(fx), splat(fy));
        blend1<B, K, true>(out, s, m);
    }
}

#ifdef PB_WIDE_PIXEL_LANES
// Pairs of the interior's four-pixel blocks (see drawInterior); returns how many blocks they took.
template <BlendMode B, Tint K>
PB_WIDE int interiorWide(uint8_t* out, int blocks, const Stepper& st, int32_t x, int32_t y, const Modulation& m)
{
    const WideModulation w = wideOf(m);
    const uint8_t* const texels = st.texels;
    const ptrdiff_t pitch = st.pitch;
    const int32_t dx = st.dx, dy = st.dy;
    const int32_t px = x + kHalfStep, py = y + kHalfStep;
    // The eight pixels' coordinates, one per word: from them come the texel indices (row *
    // width + column, kept in memory for the address arithmetic of the loads) and the weights.
    const __m256i eight = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i cx = _mm256_add_epi32(_mm256_mullo_epi32(eight, _mm256_set1_epi32(dx)), _mm256_set1_epi32(px));
    __m256i cy = _mm256_add_epi32(_mm256_mullo_epi32(eight, _mm256_set1_epi32(dy)), _mm256_set1_epi32(py));
    const __m256i stepX = _mm256_set1_epi32(dx * 8), stepY = _mm256_set1_epi32(dy * 8);
    const __m256i widthPairs = _mm256_set1_epi32(1 | (st.pitch / 4) << 16);
    alignas(32) int32_t index[8];
    // The first pixel's coordinates, for asking the clear map about the eight.
    int32_t firstX = px, firstY = py;
    int b = 0;
    for (; b + 2 <= blocks; b += 2, out += 32) {
        if (st.skipEights) {
            const bool clear = readsOnlyClear(st, firstX + st.leastX8, firstY + st.leastY8);
            firstX += dx * 8;
            firstY += dy * 8;
            if (clear) {
                cx = _mm256_add_epi32(cx, stepX);
                cy = _mm256_add_epi32(cy, stepY);
                continue;
            }
        }
        // Interior coordinates are not negative: column in the low half, row in the high.
        const __m256i at = _mm256_or_si256(_mm256_srli_epi32(cx, kFraction),
                                           _mm256_slli_epi32(_mm256_srli_epi32(cy, kFraction), 16));
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), _mm256_madd_epi16(at, widthPairs));
        const auto texel = [&](int k) { return texels + static_cast<ptrdiff_t>(index[k]) * 4; };
        const __m256i uLo = wide::texelPairs(texel(0), texel(1), texel(4), texel(5));
        const __m256i uHi = wide::texelPairs(texel(2), texel(3), texel(6), texel(7));
        const __m256i lLo = wide::texelPairs(texel(0) + pitch, texel(1) + pitch, texel(4) + pitch, texel(5) + pitch);
        const __m256i lHi = wide::texelPairs(texel(2) + pitch, texel(3) + pitch, texel(6) + pitch, texel(7) + pitch);
        if (wide::allClear(_mm256_or_si256(_mm256_or_si256(uLo, uHi), _mm256_or_si256(lLo, lHi)))) {
            cx = _mm256_add_epi32(cx, stepX);
            cy = _mm256_add_epi32(cy, stepY);
            continue;
        }
        // Each weight (bits 8..15) doubled into both halves of its word, then spread over the
        // four channels of its pixel: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
        const __m256i byte = _mm256_set1_epi32(255);
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(cx, 8), byte);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(cy, 8), byte);
        const __m256i fx2 = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
        const __m256i fy2 = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
        cx = _mm256_add_epi32(cx, stepX);
        cy = _mm256_add_epi32(cy, stepY);
        const __m256i lo = bilinearWide(uLo, lLo, _mm256_unpacklo_epi32(fx2, fx2), _mm256_unpacklo_epi32(fy2, fy2));
        const __m256i hi = bilinearWide(uHi, lHi, _mm256_unpackhi_epi32(fx2, fx2), _mm256_unpackhi_epi32(fy2, fy2));
        blend8<B, K, true>(out, lo, hi, w);
    }
    return b;
}
#endif

// Whole blocks of pixels whose coordinates stay inside the picture with a neighbour to the
// right and below: no clamping, and each 2x2 block is two 8-byte loads.
template <BlendMode B, Tint K>
void drawInterior(uint8_t* out, int blocks, const Stepper& st, int32_t x, int32_t y, const Modulation& m)
{
#ifdef PB_WIDE_PIXEL_LANES
    if (blocks >= 2 && useWide()) {
        const int done = interiorWide<B, K>(out, blocks, st, x, y, m);
        out += done * 16;
        x += st.dx * done * 4;
        y += st.dy * done * 4;
        blocks -= done;
    }
#endif
    // Copies, so that the stores into the frame do not make the compiler reload them.
    const Modulation mod = m;
    const uint8_t* const texels = st.texels;
    const ptrdiff_t pitch = st.pitch;
    const int32_t dx = st.dx, dy = st.dy;
    int32_t px = x + kHalfStep, py = y + kHalfStep;
    // The low 16 bits of each pixel's coordinates, spread over its channels: their high byte
    // is its weight. Adding the low bits of the step keeps them exact.
    const auto spread = [](int32_t c, int32_t d, int k) {
        const uint16_t a = static_cast<uint16_t>(c + d * k), b = static_cast<uint16_t>(c + d * (k + 1));
        return Lanes{a, a, a, a, b, b, b, b};
    };
    Lanes fx01 = spread(px, dx, 0), fx23 = spread(px, dx, 2), fy01 = spread(py, dy, 0), fy23 = spread(py, dy, 2);
    const Lanes stepX = splat(static_cast<uint16_t>(dx * 4)), stepY = splat(static_cast<uint16_t>(dy * 4));
    for (int b = 0; b < blocks; ++b, out += 16) {
        if (st.skipFours && readsOnlyClear(st, px + st.leastX4, py + st.leastY4)) {
            px += dx * 4;
            py += dy * 4;
            fx01 += stepX;
            fx23 += stepX;
            fy01 += stepY;
            fy23 += stepY;
            continue;
        }
        const uint8_t* p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = texels + static_cast<ptrdiff_t>(py >> kFraction) * pitch + static_cast<ptrdiff_t>(px >> kFraction) * 4;
            px += dx;
            py += dy;
        }
        const Bytes u01 = texelPairs(p[0], p[1]), l01 = texelPairs(p[0] + pitch, p[1] + pitch);
        const Bytes u23 = texelPairs(p[2], p[3]), l23 = texelPairs(p[2] + pitch, p[3] + pitch);
        const Lanes wx01 = fx01 >> 8, wx23 = fx23 >> 8, wy01 = fy01 >> 8, wy23 = fy23 >> 8;
        fx01 += stepX;
        fx23 += stepX;
        fy01 += stepY;
        fy23 += stepY;
        if (allClear(u01 | l01 | u23 | l23)) continue;
        blend4<B, K, true>(out, bilinear2(u01, l01, wx01, wy01), bilinear2(u23, l23, wx23, wy23), mod);
    }
}

template <BlendMode B, Tint K>
void drawRotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    constexpr double kOne = 1 << kFraction;
    constexpr double kLimit = 1 << 30;
    // Clamped before conversion: the start of a span of a far-off quad must not overflow.
    const auto fixed = [&](double v) { return static_cast<int32_t>(std::floor(std::clamp(v * kOne, -kLimit, kLimit) + 0.5)); };
    Stepper st;
    st.texels = tex.data();
    st.pitch = tex.width() * 4;
    st.minX = static_cast<int32_t>(std::ceil(map.minX * kOne));
    st.maxX = static_cast<int32_t>(std::floor(map.maxX * kOne));
    st.minY = static_cast<int32_t>(std::ceil(map.minY * kOne));
    st.maxY = static_cast<int32_t>(std::floor(map.maxY * kOne));
    st.dx = fixed(map.xPx);
    st.dy = fixed(map.yPx);
    // A run of n pixels reads texels (n - 1) steps apart each way, and one more for the
    // neighbours: its window must reach that far from the block of its least coordinates.
    st.clearWindows = clearSkippingAllowed ? job.clearTexels.windows() : nullptr;
    st.clearStride = job.clearTexels.columns();
    const auto reaches = [&](int n) {
        const int64_t span = int64_t{std::max(std::abs(st.dx), std::abs(st.dy))} * (n - 1);
        return st.clearWindows && span <= (int64_t{ClearTexelMap::kReach - 1} << kFraction);
    };
    st.skipFours = reaches(4);
    st.skipEights = reaches(8);
    st.leastX4 = st.skipFours ? std::min(0, st.dx * 3) : 0;
    st.leastY4 = st.skipFours ? std::min(0, st.dy * 3) : 0;
    st.leastX8 = st.skipEights ? std::min(0, st.dx * 7) : 0;
    st.leastY8 = st.skipEights ? std::min(0, st.dy * 7) : 0;
    const double inverseX = st.dx ? 1.0 / st.dx : 0.0, inverseY = st.dy ? 1.0 / st.dy : 0.0;
    // Inside: the rounded coordinate's texel has a right and a lower neighbour.
    const int64_t innerMaxX = std::min<int64_t>(st.maxX, (int64_t(tex.width() - 1) << kFraction) - 1 - kHalfStep);
    const int64_t innerMaxY = std::min<int64_t>(st.maxY, (int64_t(tex.height() - 1) << kFraction) - 1 - kHalfStep);
    // Long rows restart from the exact mapping now and then, so that the rounding of the step
    // never adds up to more than a fraction of a weight step.
    constexpr int kChunk = 256;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        for (int c0 = x0; c0 < x1; c0 += kChunk) {
            const int n = std::min(kChunk, x1 - c0);
            const int32_t x = fixed(map.xPx * c0 + map.xRow * row + map.x0);
            const int32_t y = fixed(map.yPx * c0 + map.yRow * row + map.y0);
            uint8_t* out = target.row(row) + static_cast<size_t>(c0) * 4;
            int fx, lx, fy, ly;
            insideRange(x, st.dx, inverseX, st.minX, innerMaxX, n, fx, lx);
            insideRange(y, st.dy, inverseY, st.minY, innerMaxY, n, fy, ly);
            const int first = std::max(fx, fy);
            const int blocks = std::max(0, std::min(lx, ly) - first) / 4;
            if (blocks == 0) {
                drawClamped<B, K>(out, n, st, x, y, m);
                continue;
            }
            const int last = first + blocks * 4;
            drawClamped<B, K>(out, first, st, x, y, m);
            drawInterior<B, K>(out + first * 4, blocks, st, x + st.dx * first, y + st.dy * first, m);
            drawClamped<B, K>(out + last * 4, n - last, st, x + st.dx * last, y + st.dy * last, m);
        }
    }
}

template <BlendMode B, Tint K>
void drawTextured(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    if (job.map.xRow == 0.0 && job.map.yPx == 0.0) {
        drawUpright<B, K>(target, spans, job, m);
    } else {
        drawRotated<B, K>(target, spans, job, m);
    }
}

template <BlendMode B>
void drawTexturedBlend(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    switch (m.kind) {
    case Tint::None: drawTextured<B, Tint::None>(target, spans, job, m); break;
    case Tint::AlphaOnly: drawTextured<B, Tint::AlphaOnly>(target, spans, job, m); break;
    case Tint::Full: drawTextured<B, Tint::Full>(target, spans, job, m); break;
    }
}

template <BlendMode B>
void fillSpans(Frame& target, const QuadSpans& spans, uint32_t colour)
{
    const Bytes block = fromWords(colour, colour, colour, colour);
    const SolidSource source{widenLow(block)};
    const Modulation none = modulationOf({1.f, 1.f, 1.f, 1.f});
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 < x1) runSpan<B, Tint::None>(target.row(row) + static_cast<size_t>(x0) * 4, x1 - x0, none, source);
    }
}

} // namespace

void drawTexturedFast(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job)
{
    // Fixed-point texel coordinates need sides up to 16384; bigger pictures take the plain path.
    if (job.texels.width() > 16384 || job.texels.height() > 16384) {
        drawTexturedReference(target, spans, job);
        return;
    }
    const Modulation m = modulationOf(job.tint);
    if (m.ka == 0) return;
    if (job.blend == BlendMode::Additive) {
        drawTexturedBlend<BlendMode::Additive>(target, spans, job, m);
    } else {
        drawTexturedBlend<BlendMode::Normal>(target, spans, job, m);
    }
}

void setWidePixelLanes(bool allowed) { widePixelLanesAllowed = allowed; }

void setClearSkipping(bool allowed) { clearSkippingAllowed = allowed; }

void setKeptFilteredRows(bool allowed) { KeptFilteredRows::allowed = allowed; }

void beginKeptFilteredRowsFrame() { KeptFilteredRows::frame.fetch_add(1, std::memory_order_relaxed); }

void letGoOfKeptFilteredRows() { KeptFilteredRows::generation.fetch_add(1, std::memory_order_relaxed); }

std::size_t keptFilteredRowBytes() { return KeptFilteredRows::ofThisThread().filledBytes(); }

void fillFast(Frame& target, const QuadSpans& spans, Color4F c, BlendMode blend)
{
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.f + 0.5f); };
    const uint8_t px[4] = {static_cast<uint8_t>(byte(c.r * c.a)), static_cast<uint8_t>(byte(c.g * c.a)),
                           static_cast<uint8_t>(byte(c.b * c.a)), static_cast<uint8_t>(byte(c.a))};
    uint32_t s;
    std::memcpy(&s, px, 4);
    if (s == 0) return;
    if (blend == BlendMode::Normal && px[3] == 255) {
        for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
            int x0, x1;
            spans.span(row, x0, x1);
            uint8_t* out = target.row(row);
            for (int x = x0; x < x1; ++x) std::memcpy(out + x * 4, px, 4);
        }
    } else if (blend == BlendMode::Normal) {
        fillSpans<BlendMode::Normal>(target, spans, s);
    } else {
        fillSpans<BlendMode::Additive>(target, spans, s);
    }
}

} // namespace engine
