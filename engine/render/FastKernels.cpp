// The fast paths: integer pixels handled two channels at a time (red and blue, green and
// alpha, each pair in one 32-bit word), 8-bit bilinear weights, and separate loops for
// straight copies, unrotated quads (a column table per quad) and rotated quads (16.16 fixed
// point stepped along each row). They must match the reference loops to within rounding.
#include "render/Frame.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "pixels are read as little-endian words: r in the low byte, alpha in the high");

namespace engine {

namespace {

constexpr uint32_t kPairMask = 0x00FF00FF;
constexpr uint32_t kPairHalf = 0x00800080;

inline uint32_t load(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// a, b: masked pairs; w 0..255 is b's weight out of 256. Rounded.
inline uint32_t lerpPairs(uint32_t a, uint32_t b, uint32_t w)
{
    return ((a * (256 - w) + b * w + kPairHalf) >> 8) & kPairMask;
}

inline uint32_t bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t wx,
                         uint32_t wy)
{
    const uint32_t rb = lerpPairs(lerpPairs(t00 & kPairMask, t10 & kPairMask, wx),
                                  lerpPairs(t01 & kPairMask, t11 & kPairMask, wx), wy);
    const uint32_t ga = lerpPairs(lerpPairs((t00 >> 8) & kPairMask, (t10 >> 8) & kPairMask, wx),
                                  lerpPairs((t01 >> 8) & kPairMask, (t11 >> 8) & kPairMask, wx), wy);
    return rb | (ga << 8);
}

inline uint32_t lerpPixels(uint32_t a, uint32_t b, uint32_t w)
{
    return lerpPairs(a & kPairMask, b & kPairMask, w) |
           (lerpPairs((a >> 8) & kPairMask, (b >> 8) & kPairMask, w) << 8);
}

// x: pairs of 16-bit products up to 255 * 255; returns each divided by 255, rounded.
inline uint32_t div255Pairs(uint32_t x)
{
    x += kPairHalf;
    return ((x + ((x >> 8) & kPairMask)) >> 8) & kPairMask;
}

// Pairs of sums up to 510, each cut to 255.
inline uint32_t saturatePairs(uint32_t x)
{
    const uint32_t over = x & 0x01000100;
    return (x | (over - (over >> 8))) & kPairMask;
}

enum class Tint { None, AlphaOnly, Full };

// Factors out of 256: a pixel's channel c becomes (c * k + 128) >> 8.
struct Modulation {
    uint32_t kr = 256, kg = 256, kb = 256, ka = 256;
    Tint kind = Tint::None;
};

Modulation modulationOf(Color4F tint)
{
    Modulation m;
    const auto factor = [](float v) { return static_cast<uint32_t>(v * 256.f + 0.5f); };
    m.ka = factor(tint.a);
    m.kr = factor(tint.r * tint.a);
    m.kg = factor(tint.g * tint.a);
    m.kb = factor(tint.b * tint.a);
    if (m.kr == 256 && m.kg == 256 && m.kb == 256 && m.ka == 256) {
        m.kind = Tint::None;
    } else if (m.kr == m.ka && m.kg == m.ka && m.kb == m.ka) {
        m.kind = Tint::AlphaOnly;
    } else {
        m.kind = Tint::Full;
    }
    return m;
}

template <Tint K>
inline uint32_t modulate(uint32_t s, const Modulation& m)
{
    if constexpr (K == Tint::None) {
        return s;
    } else if constexpr (K == Tint::AlphaOnly) {
        const uint32_t rb = ((s & kPairMask) * m.ka + kPairHalf) >> 8;
        const uint32_t ga = (((s >> 8) & kPairMask) * m.ka + kPairHalf) >> 8;
        return (rb & kPairMask) | ((ga & kPairMask) << 8);
    } else {
        const uint32_t r = ((s & 0xFF) * m.kr + 128) >> 8;
        const uint32_t g = (((s >> 8) & 0xFF) * m.kg + 128) >> 8;
        const uint32_t b = (((s >> 16) & 0xFF) * m.kb + 128) >> 8;
        const uint32_t a = ((s >> 24) * m.ka + 128) >> 8;
        return std::min(r, 255u) | std::min(g, 255u) << 8 | std::min(b, 255u) << 16 |
               std::min(a, 255u) << 24;
    }
}

// Premultiplied source over: d = s + d * (255 - sa) / 255, each channel cut to 255.
inline uint32_t over(uint32_t d, uint32_t s)
{
    const uint32_t sa = s >> 24;
    if (sa == 255) return s;
    const uint32_t keep = 255 - sa;
    const uint32_t rb = saturatePairs(div255Pairs((d & kPairMask) * keep) + (s & kPairMask));
    const uint32_t ga =
        saturatePairs(div255Pairs(((d >> 8) & kPairMask) * keep) + ((s >> 8) & kPairMask));
    return rb | (ga << 8);
}

// Additive ("source alpha, one" on premultiplied colour): d + s, each channel cut to 255.
inline uint32_t add(uint32_t d, uint32_t s)
{
    const uint32_t rb = saturatePairs((d & kPairMask) + (s & kPairMask));
    const uint32_t ga = saturatePairs(((d >> 8) & kPairMask) + ((s >> 8) & kPairMask));
    return rb | (ga << 8);
}

template <BlendMode B, Tint K>
inline void put(uint8_t* d, uint32_t s, const Modulation& m)
{
    s = modulate<K>(s, m);
    if (s == 0) return; // nothing to add or lay over
    if constexpr (B == BlendMode::Normal) {
        store(d, over(load(d), s));
    } else {
        store(d, add(load(d), s));
    }
}

// --- unrotated quads ---

struct Column {
    int32_t off0;  // byte offset of the left texel in a row
    int32_t off1;  // of the right texel (the same when its weight is 0)
    uint32_t w;    // the right texel's weight, 0..255
};

struct RowTaps {
    const uint8_t* r0;
    const uint8_t* r1;
    uint32_t w; // r1's weight, 0..255
};

// One texel coordinate in texel-centre space to taps, clamped; the same rule for both axes.
inline void taps(double v, double lo, double hi, int& i0, int& i1, uint32_t& w)
{
    v = std::clamp(v, lo, hi);
    const double f = std::floor(v);
    i0 = static_cast<int>(f);
    w = static_cast<uint32_t>((v - f) * 256.0);
    if (w > 255) w = 255;
    i1 = w ? i0 + 1 : i0;
}

template <BlendMode B, Tint K>
void unrotatedSpan(uint8_t* out, const Column* cols, int n, const RowTaps& row, const Modulation& m)
{
    if (row.w == 0) {
        for (int i = 0; i < n; ++i) {
            const Column& c = cols[i];
            const uint32_t s = lerpPixels(load(row.r0 + c.off0), load(row.r0 + c.off1), c.w);
            put<B, K>(out + i * 4, s, m);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const Column& c = cols[i];
        const uint32_t s = bilinear(load(row.r0 + c.off0), load(row.r0 + c.off1),
                                    load(row.r1 + c.off0), load(row.r1 + c.off1), c.w, row.w);
        put<B, K>(out + i * 4, s, m);
    }
}

// Texel-aligned at scale 1: each pixel is one texel of row r0, consecutive from src.
template <BlendMode B, Tint K>
void copySpan(uint8_t* out, const uint8_t* src, int n, const Modulation& m)
{
    for (int i = 0; i < n; ++i) put<B, K>(out + i * 4, load(src + i * 4), m);
}

// The same texel pair for every pixel of a row at scale 1: weights constant across the quad.
template <BlendMode B, Tint K>
void shiftedSpan(uint8_t* out, const uint8_t* src0, const uint8_t* src1, int n, uint32_t wx,
                 uint32_t wy, const Modulation& m)
{
    if (wy == 0) {
        for (int i = 0; i < n; ++i) {
            put<B, K>(out + i * 4, lerpPixels(load(src0 + i * 4), load(src0 + i * 4 + 4), wx), m);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint8_t* a = src0 + i * 4;
        const uint8_t* b = src1 + i * 4;
        put<B, K>(out + i * 4, bilinear(load(a), load(a + 4), load(b), load(b + 4), wx, wy), m);
    }
}

template <BlendMode B, Tint K>
void drawUnrotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job,
                   const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    // The widest span decides the column table; columns depend on x alone.
    int lo = target.width(), hi = 0;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 < x1) {
            lo = std::min(lo, x0);
            hi = std::max(hi, x1);
        }
    }
    if (lo >= hi) return;

    thread_local std::vector<Column> columns;
    columns.resize(static_cast<size_t>(hi - lo));
    bool consecutive = true; // every weight 0 and texels one after another
    for (int px = lo; px < hi; ++px) {
        int i0, i1;
        uint32_t w;
        taps(map.xPx * px + map.x0, map.minX, map.maxX, i0, i1, w);
        columns[px - lo] = {i0 * 4, i1 * 4, w};
        if (w != 0 || (px > lo && i0 * 4 != columns[px - lo - 1].off0 + 4)) consecutive = false;
    }
    // At scale 1 the weights are the same in every column away from the clamped edges.
    const bool unitScale = map.xPx == 1.0;

    const bool straightCopy = consecutive && K == Tint::None && B == BlendMode::Normal &&
                              job.textureOpaque;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        int i0, i1;
        uint32_t w;
        taps(map.yRow * row + map.y0, map.minY, map.maxY, i0, i1, w);
        const RowTaps taps{tex.row(i0), tex.row(i1), w};
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        const Column* cols = columns.data() + (x0 - lo);
        const int n = x1 - x0;
        if (consecutive && w == 0) {
            const uint8_t* src = taps.r0 + cols[0].off0;
            if (straightCopy) {
                std::memcpy(out, src, static_cast<size_t>(n) * 4);
            } else {
                copySpan<B, K>(out, src, n, m);
            }
            continue;
        }
        if (unitScale && n > 2) {
            // Interior columns share one weight and step one texel each.
            const int first = 1, last = n - 1; // edge columns may be clamped
            const Column& c = cols[first];
            bool regular = c.off1 == c.off0 + 4 && cols[last - 1].off0 == c.off0 + (last - 1 - first) * 4 &&
                           cols[last - 1].w == c.w;
            if (regular) {
                unrotatedSpan<B, K>(out, cols, first, taps, m);
                shiftedSpan<B, K>(out + first * 4, taps.r0 + c.off0, taps.r1 + c.off0, last - first,
                                  c.w, w, m);
                unrotatedSpan<B, K>(out + last * 4, cols + last, n - last, taps, m);
                continue;
            }
        }
        unrotatedSpan<B, K>(out, cols, n, taps, m);
    }
}

// --- rotated (or sheared) quads ---

template <BlendMode B, Tint K>
void drawRotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job,
                 const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    constexpr double kOne = 65536.0;
    const int64_t minX = static_cast<int64_t>(std::ceil(map.minX * kOne));
    const int64_t maxX = static_cast<int64_t>(std::floor(map.maxX * kOne));
    const int64_t minY = static_cast<int64_t>(std::ceil(map.minY * kOne));
    const int64_t maxY = static_cast<int64_t>(std::floor(map.maxY * kOne));
    const int64_t stepX = std::llround(map.xPx * kOne);
    const int64_t stepY = std::llround(map.yPx * kOne);
    const uint8_t* texels = tex.data();
    const size_t pitch = static_cast<size_t>(tex.width()) * 4;

    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        int64_t fx = std::llround((map.xPx * x0 + map.xRow * row + map.x0) * kOne);
        int64_t fy = std::llround((map.yPx * x0 + map.yRow * row + map.y0) * kOne);
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        for (int px = x0; px < x1; ++px, out += 4, fx += stepX, fy += stepY) {
            const int64_t cx = std::clamp(fx, minX, maxX);
            const int64_t cy = std::clamp(fy, minY, maxY);
            const uint32_t wx = static_cast<uint32_t>(cx >> 8) & 0xFF;
            const uint32_t wy = static_cast<uint32_t>(cy >> 8) & 0xFF;
            const uint8_t* p0 = texels + static_cast<size_t>(cy >> 16) * pitch +
                                static_cast<size_t>(cx >> 16) * 4;
            const uint8_t* p1 = wy ? p0 + pitch : p0;
            const size_t dx = wx ? 4 : 0;
            const uint32_t s = bilinear(load(p0), load(p0 + dx), load(p1), load(p1 + dx), wx, wy);
            put<B, K>(out, s, m);
        }
    }
}

template <BlendMode B, Tint K>
void drawTextured(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job,
                  const Modulation& m)
{
    if (job.map.xRow == 0.0 && job.map.yPx == 0.0) {
        drawUnrotated<B, K>(target, spans, job, m);
    } else {
        drawRotated<B, K>(target, spans, job, m);
    }
}

template <BlendMode B>
void drawTexturedBlend(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job,
                       const Modulation& m)
{
    switch (m.kind) {
    case Tint::None: drawTextured<B, Tint::None>(target, spans, job, m); break;
    case Tint::AlphaOnly: drawTextured<B, Tint::AlphaOnly>(target, spans, job, m); break;
    case Tint::Full: drawTextured<B, Tint::Full>(target, spans, job, m); break;
    }
}

} // namespace

void drawTexturedFast(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job)
{
    const Modulation m = modulationOf(job.tint);
    if (m.ka == 0) return;
    if (job.blend == BlendMode::Additive) {
        drawTexturedBlend<BlendMode::Additive>(target, spans, job, m);
    } else {
        drawTexturedBlend<BlendMode::Normal>(target, spans, job, m);
    }
}

void fillFast(Frame& target, const QuadSpans& spans, Color4F c, BlendMode blend)
{
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.f + 0.5f); };
    const uint32_t s = byte(c.r * c.a) | byte(c.g * c.a) << 8 | byte(c.b * c.a) << 16 | byte(c.a) << 24;
    if (s == 0) return;
    const bool opaque = blend == BlendMode::Normal && (s >> 24) == 255;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        uint8_t* out = target.row(row);
        if (opaque) {
            for (int px = x0; px < x1; ++px) store(out + px * 4, s);
        } else if (blend == BlendMode::Normal) {
            for (int px = x0; px < x1; ++px) store(out + px * 4, over(load(out + px * 4), s));
        } else {
            for (int px = x0; px < x1; ++px) store(out + px * 4, add(load(out + px * 4), s));
        }
    }
}

} // namespace engine
