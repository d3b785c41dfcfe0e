// The fast paths. Pixels go two at a time through 8-lane vectors of 16-bit channels
// (compiler vector extensions: SSE2 on a desktop, NEON on the device), with 8-bit bilinear
// weights and integer blending. The texels of four pixels are fetched as one block: straight
// from the texture row when they are consecutive (copies, unrotated quads at scale 1), through
// a column table for other unrotated quads, and by 16.16 fixed-point stepping along the row
// for rotated ones. They must match the reference loops to within rounding.
#include "render/Frame.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// One 128-bit register: two pixels as 8-bit channels, or widened to 16-bit channels.
typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef uint16_t Lanes16 __attribute__((vector_size(16)));

constexpr int kBlock = 2; // pixels per vector

inline Lanes16 widen(const void* p)
{
    Bytes8 b;
    std::memcpy(&b, p, 8);
    return __builtin_convertvector(b, Lanes16);
}

inline void narrow(void* p, Lanes16 v)
{
    const Bytes8 b = __builtin_convertvector(v, Bytes8);
    std::memcpy(p, &b, 8);
}

inline Lanes16 splat(uint16_t v) { return Lanes16{} + v; }

// b's weight w is 0..255 out of 256; rounded. a * (256 - w) + b * w <= 255 * 256 fits.
inline Lanes16 lerp(Lanes16 a, Lanes16 b, Lanes16 w) { return (a * (256 - w) + b * w + 128) >> 8; }

// Each pixel's alpha in all four of its lanes.
inline Lanes16 alphas(Lanes16 v)
{
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

// Lanes up to 511 cut to 255 (the narrowing keeps the low byte).
inline Lanes16 saturate(Lanes16 v) { return v | (0 - (v >> 8)); }

enum class Tint { None, AlphaOnly, Full };

// Factors out of 256 per channel, repeated for both pixels: c becomes (c * k + 128) >> 8.
struct Modulation {
    Lanes16 k;
    Tint kind;
    uint16_t ka;
};

Modulation modulationOf(Color4F tint)
{
    const auto factor = [](float v) { return static_cast<uint16_t>(v * 256.f + 0.5f); };
    const uint16_t ka = factor(tint.a), kr = factor(tint.r * tint.a), kg = factor(tint.g * tint.a),
                   kb = factor(tint.b * tint.a);
    Modulation m;
    m.k = Lanes16{kr, kg, kb, ka, kr, kg, kb, ka};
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

// Modulates two premultiplied source pixels and blends them onto two destination pixels.
template <BlendMode B, Tint K>
inline void blend2(uint8_t* d, Lanes16 s, const Modulation& m)
{
    if constexpr (K != Tint::None) s = (s * m.k + 128) >> 8;
    uint64_t halves[2];
    std::memcpy(halves, &s, 16);
    if ((halves[0] | halves[1]) == 0) return; // adds nothing, lays nothing over
    if constexpr (B == BlendMode::Normal) {
        if (((halves[0] & halves[1]) >> 48) == 255) { // both opaque: they replace
            narrow(d, s);
            return;
        }
        // d * (255 - sa) / 255, rounded, then + s.
        Lanes16 x = widen(d) * (255 - alphas(s)) + 128;
        x = (x + (x >> 8)) >> 8;
        narrow(d, saturate(s + x));
    } else {
        narrow(d, saturate(s + widen(d))); // "source alpha, one" on premultiplied colour
    }
}

inline uint32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint32_t repeat(uint32_t w) { return w * 0x01010101u; }

// Two pixels given as words, widened; built in registers (a word store followed by a wider
// load would stall the store forwarding).
inline Lanes16 pair(uint32_t a, uint32_t b)
{
    typedef uint32_t Words2 __attribute__((vector_size(8)));
    const Words2 w{a, b};
    return __builtin_convertvector(reinterpret_cast<const Bytes8&>(w), Lanes16);
}

// The taps of one pixel: top-left, top-right, bottom-left, bottom-right texels and the right
// and lower weights (0..255).
struct Taps {
    uint32_t t00, t10, t01, t11, wx, wy;
};

inline Lanes16 sample(const Taps& a, const Taps& b)
{
    const Lanes16 wx = pair(repeat(a.wx), repeat(b.wx)), wy = pair(repeat(a.wy), repeat(b.wy));
    const Lanes16 top = lerp(pair(a.t00, b.t00), pair(a.t10, b.t10), wx);
    const Lanes16 bottom = lerp(pair(a.t01, b.t01), pair(a.t11, b.t11), wx);
    return lerp(top, bottom, wy);
}

// Runs n pixels through blend2, a block at a time; source(i) gives the block starting at
// pixel i, source.tail(i, rest) the last, short one (the rest of it zero).
template <BlendMode B, Tint K, class Source>
inline void runSpan(uint8_t* out, int n, const Modulation& m, Source&& source)
{
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) blend2<B, K>(out + i * 4, source(i), m);
    if (i < n) {
        const int rest = n - i;
        uint8_t tail[kBlock * 4] = {};
        std::memcpy(tail, out + i * 4, static_cast<size_t>(rest) * 4);
        Lanes16 s = source.tail(i, rest);
        blend2<B, K>(tail, s, m);
        std::memcpy(out + i * 4, tail, static_cast<size_t>(rest) * 4);
    }
}

// Consecutive texels, one per pixel, weight 0.
struct CopySource {
    const uint8_t* src;
    Lanes16 operator()(int i) const { return widen(src + i * 4); }
    Lanes16 tail(int i, int rest) const
    {
        uint8_t t[kBlock * 4] = {};
        std::memcpy(t, src + i * 4, static_cast<size_t>(rest) * 4);
        return widen(t);
    }
};

// Unrotated at scale 1: each pixel blends texels i, i + 1 of two rows with the same weights.
struct ShiftedSource {
    const uint8_t* r0;
    const uint8_t* r1;
    Lanes16 wx, wy;
    bool twoRows;
    Lanes16 operator()(int i) const
    {
        const uint8_t* a = r0 + i * 4;
        const Lanes16 top = lerp(widen(a), widen(a + 4), wx);
        if (!twoRows) return top;
        const uint8_t* b = r1 + i * 4;
        return lerp(top, lerp(widen(b), widen(b + 4), wx), wy);
    }
    Lanes16 tail(int i, int rest) const
    {
        // Reads only the texels the last pixels need: rest + 1 of each row.
        uint8_t a[kBlock * 4 + 4] = {}, b[kBlock * 4 + 4] = {};
        std::memcpy(a, r0 + i * 4, static_cast<size_t>(rest + 1) * 4);
        std::memcpy(b, r1 + i * 4, static_cast<size_t>(rest + 1) * 4);
        const Lanes16 top = lerp(widen(a), widen(a + 4), wx);
        if (!twoRows) return top;
        return lerp(top, lerp(widen(b), widen(b + 4), wx), wy);
    }
};

struct Column {
    int32_t off0;  // byte offset of the left texel in a row
    int32_t off1;  // of the right texel (the same when its weight is 0)
    uint32_t w;    // the right texel's weight, 0..255
};

// Unrotated at any scale: texel columns from a table, the two rows fixed for the frame row.
struct ColumnSource {
    const Column* cols;
    const uint8_t* r0;
    const uint8_t* r1;
    uint32_t wy;
    Taps at(int i) const
    {
        const Column& c = cols[i];
        return {load32(r0 + c.off0), load32(r0 + c.off1), load32(r1 + c.off0), load32(r1 + c.off1), c.w, wy};
    }
    Lanes16 operator()(int i) const { return sample(at(i), at(i + 1)); }
    Lanes16 tail(int i, int) const { return sample(at(i), Taps{}); } // a block of two: one left
};

// Rotated or sheared: texel-centre coordinates in 16.16, stepped per pixel and clamped.
struct SteppedSource {
    const uint8_t* texels;
    int32_t pitch;
    int32_t x, y, dx, dy; // at the span's first pixel, and per pixel
    int32_t minX, maxX, minY, maxY;
    Taps at(int i) const
    {
        const int32_t cx = std::min(std::max(x + dx * i, minX), maxX);
        const int32_t cy = std::min(std::max(y + dy * i, minY), maxY);
        const uint32_t wx = static_cast<uint32_t>(cx >> 8) & 0xFF;
        const uint32_t wy = static_cast<uint32_t>(cy >> 8) & 0xFF;
        const uint8_t* p0 = texels + (cy >> 16) * pitch + (cx >> 16) * 4;
        const uint8_t* p1 = wy ? p0 + pitch : p0; // never a row beyond the texture
        const int32_t right = wx ? 4 : 0;
        return {load32(p0), load32(p0 + right), load32(p1), load32(p1 + right), wx, wy};
    }
    Lanes16 operator()(int i) const { return sample(at(i), at(i + 1)); }
    Lanes16 tail(int i, int) const { return sample(at(i), Taps{}); }
};

// The same away from the picture's edges, where no coordinate needs clamping and the right
// and lower neighbours always exist.
struct SteppedInteriorSource {
    const uint8_t* texels;
    int32_t pitch;
    int32_t x, y, dx, dy;
    Taps at(int i) const
    {
        const int32_t cx = x + dx * i, cy = y + dy * i;
        const uint8_t* p0 = texels + (cy >> 16) * pitch + (cx >> 16) * 4;
        return {load32(p0), load32(p0 + 4), load32(p0 + pitch), load32(p0 + pitch + 4),
                static_cast<uint32_t>(cx >> 8) & 0xFF, static_cast<uint32_t>(cy >> 8) & 0xFF};
    }
    Lanes16 operator()(int i) const { return sample(at(i), at(i + 1)); }
    Lanes16 tail(int i, int) const { return sample(at(i), Taps{}); }
};

// The pixels i in [0, n) where start + step * i stays within [lo, hi], as [first, last).
inline void insideRange(int64_t start, int64_t step, int64_t lo, int64_t hi, int n, int& first, int& last)
{
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    int64_t f = 0, l = n; // l exclusive
    if (step == 0) {
        if (start < lo || start > hi) l = 0;
    } else if (step > 0) {
        f = std::max<int64_t>(f, ceilDiv(lo - start, step));
        l = std::min<int64_t>(l, floorDiv(hi - start, step) + 1);
    } else {
        f = std::max<int64_t>(f, ceilDiv(hi - start, step));
        l = std::min<int64_t>(l, floorDiv(lo - start, step) + 1);
    }
    first = static_cast<int>(std::clamp<int64_t>(f, 0, n));
    last = static_cast<int>(std::clamp<int64_t>(l, first, n));
}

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
    const bool unitScale = map.xPx == 1.0;
    const bool straightCopy = consecutive && K == Tint::None && B == BlendMode::Normal && job.textureOpaque;

    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        int i0, i1;
        uint32_t wy;
        taps(map.yRow * row + map.y0, map.minY, map.maxY, i0, i1, wy);
        const uint8_t* r0 = tex.row(i0);
        const uint8_t* r1 = tex.row(i1);
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        const Column* cols = columns.data() + (x0 - lo);
        const int n = x1 - x0;
        if (consecutive && wy == 0) {
            if (straightCopy) {
                std::memcpy(out, r0 + cols[0].off0, static_cast<size_t>(n) * 4);
            } else {
                runSpan<B, K>(out, n, m, CopySource{r0 + cols[0].off0});
            }
            continue;
        }
        if (unitScale && n > 2) {
            // Away from the clamped edge columns every column has the same weight and the
            // texels step by one: read them straight from the rows.
            const Column& c = cols[1];
            const int inner = n - 2;
            const bool regular = c.off1 == c.off0 + 4 && cols[n - 2].off0 == c.off0 + (inner - 1) * 4 &&
                                 cols[n - 2].w == c.w;
            if (regular) {
                runSpan<B, K>(out, 1, m, ColumnSource{cols, r0, r1, wy});
                const Lanes16 wx = splat(static_cast<uint16_t>(c.w));
                runSpan<B, K>(out + 4, inner, m,
                              ShiftedSource{r0 + c.off0, r1 + c.off0, wx, splat(static_cast<uint16_t>(wy)), wy != 0});
                runSpan<B, K>(out + (n - 1) * 4, 1, m, ColumnSource{cols + n - 1, r0, r1, wy});
                continue;
            }
        }
        runSpan<B, K>(out, n, m, ColumnSource{cols, r0, r1, wy});
    }
}

template <BlendMode B, Tint K>
void drawRotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job,
                 const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    constexpr double kOne = 65536.0;
    // Textures are at most 16384 texels a side, so 16.16 coordinates fit 32 bits; the
    // start of each span is clamped before conversion and the steps stay within the quad.
    const auto fixed = [](double v) {
        return static_cast<int32_t>(std::clamp(v * kOne, -2147483648.0 + kOne, 2147483647.0 - kOne));
    };
    SteppedSource source;
    source.texels = tex.data();
    source.pitch = tex.width() * 4;
    source.minX = static_cast<int32_t>(std::ceil(map.minX * kOne));
    source.maxX = static_cast<int32_t>(std::floor(map.maxX * kOne));
    source.minY = static_cast<int32_t>(std::ceil(map.minY * kOne));
    source.maxY = static_cast<int32_t>(std::floor(map.maxY * kOne));
    source.dx = fixed(map.xPx);
    source.dy = fixed(map.yPx);
    // Interior coordinates leave room for the right and lower neighbours.
    const int32_t innerMaxX = std::min(source.maxX, ((tex.width() - 1) << 16) - 1);
    const int32_t innerMaxY = std::min(source.maxY, ((tex.height() - 1) << 16) - 1);
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 >= x1) continue;
        source.x = fixed(map.xPx * x0 + map.xRow * row + map.x0);
        source.y = fixed(map.yPx * x0 + map.yRow * row + map.y0);
        uint8_t* out = target.row(row) + static_cast<size_t>(x0) * 4;
        const int n = x1 - x0;
        int fx, lx, fy, ly;
        insideRange(source.x, source.dx, source.minX, innerMaxX, n, fx, lx);
        insideRange(source.y, source.dy, source.minY, innerMaxY, n, fy, ly);
        const int first = std::max(fx, fy), last = std::min(lx, ly);
        if (first >= last) {
            runSpan<B, K>(out, n, m, source);
            continue;
        }
        runSpan<B, K>(out, first, m, source);
        const SteppedInteriorSource inner{source.texels, source.pitch, source.x + source.dx * first,
                                          source.y + source.dy * first, source.dx, source.dy};
        runSpan<B, K>(out + first * 4, last - first, m, inner);
        SteppedSource rest = source;
        rest.x += source.dx * last;
        rest.y += source.dy * last;
        runSpan<B, K>(out + last * 4, n - last, m, rest);
    }
}

template <BlendMode B, Tint K>
void drawTextured(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    if (job.map.xRow == 0.0 && job.map.yPx == 0.0) {
        drawUnrotated<B, K>(target, spans, job, m);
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

// One colour for every pixel.
struct SolidSource {
    Lanes16 s;
    Lanes16 operator()(int) const { return s; }
    Lanes16 tail(int, int) const { return s; }
};

template <BlendMode B>
void fillSpans(Frame& target, const QuadSpans& spans, uint32_t colour)
{
    uint8_t block[kBlock * 4];
    for (int j = 0; j < kBlock; ++j) std::memcpy(block + j * 4, &colour, 4);
    const SolidSource source{widen(block)};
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
    // 16.16 texel coordinates need sides below 32768; bigger pictures take the plain path.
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
