// Turned quads. Each frame row steps 16.16 texel coordinates along and fetches each pixel's
// 2x2 texel block as two 8-byte loads, blended with combined weights, four pixels at a time
// (eight in the wide lanes); only the pixels near the picture's edges, where coordinates need
// clamping, take the slower clamped fetch. Runs of pixels that the picture's clear map shows
// to read only clear texels are passed over unread.
#include "render/RotatedKernels.h"

#include "render/ClearTexelMap.h"
#include "render/Frame.h"
#include "render/QuadSpans.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace engine {
namespace kernels {

namespace {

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
    bool wide; // interiors eight pixels at a time (see useWideLanes)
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
// bilinear2 for two groups: texel pairs of pixels (0, 1 | 4, 5) or (2, 3 | 6, 7) and their
// spread weights.
PB_WIDE inline wide::Lanes bilinearWide(wide::Bytes upper, wide::Bytes lower, wide::Lanes fx, wide::Lanes fy)
{
    const wide::Lanes w11 = (fx * fy + 128) >> 8;
    const wide::Lanes w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
    return wide::widenLow(upper) * w00 + wide::widenHigh(upper) * w10 + wide::widenLow(lower) * w01 +
           wide::widenHigh(lower) * w11;
}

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
    const wide::Words eight{0, 1, 2, 3, 4, 5, 6, 7};
    wide::Words cx = eight * static_cast<uint32_t>(dx) + static_cast<uint32_t>(px);
    wide::Words cy = eight * static_cast<uint32_t>(dy) + static_cast<uint32_t>(py);
    const wide::Words stepX = wide::splatWord(static_cast<uint32_t>(dx * 8));
    const wide::Words stepY = wide::splatWord(static_cast<uint32_t>(dy * 8));
    const int width = static_cast<int>(st.pitch / 4);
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
                cx += stepX;
                cy += stepY;
                continue;
            }
        }
        // Interior coordinates are not negative.
        wide::store(index, (wide::Bytes)wide::texelIndices(cx >> kFraction, cy >> kFraction, width));
        const auto texel = [&](int k) { return texels + static_cast<ptrdiff_t>(index[k]) * 4; };
        const wide::Bytes uLo = wide::texelPairs(texel(0), texel(1), texel(4), texel(5));
        const wide::Bytes uHi = wide::texelPairs(texel(2), texel(3), texel(6), texel(7));
        const wide::Bytes lLo =
            wide::texelPairs(texel(0) + pitch, texel(1) + pitch, texel(4) + pitch, texel(5) + pitch);
        const wide::Bytes lHi =
            wide::texelPairs(texel(2) + pitch, texel(3) + pitch, texel(6) + pitch, texel(7) + pitch);
        if (wide::allClear(uLo | uHi | lLo | lHi)) {
            cx += stepX;
            cy += stepY;
            continue;
        }
        // Each weight (bits 8..15) spread over the four channels of its pixel: pixels 0, 1 | 4, 5
        // and 2, 3 | 6, 7.
        const wide::Words fx = (cx >> 8) & 255, fy = (cy >> 8) & 255;
        cx += stepX;
        cy += stepY;
        const wide::Lanes lo = bilinearWide(uLo, lLo, wide::spreadLow(fx), wide::spreadLow(fy));
        const wide::Lanes hi = bilinearWide(uHi, lHi, wide::spreadHigh(fx), wide::spreadHigh(fy));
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
    if (blocks >= 2 && st.wide) {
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
            p[k] =
                texels + static_cast<ptrdiff_t>(py >> kFraction) * pitch + static_cast<ptrdiff_t>(px >> kFraction) * 4;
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
void drawRotatedAs(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    const TexelMap& map = job.map;
    const Frame& tex = job.texels;
    constexpr double kOne = 1 << kFraction;
    constexpr double kLimit = 1 << 30;
    // Clamped before conversion: the start of a span of a far-off quad must not overflow.
    const auto fixed = [&](double v) {
        return static_cast<int32_t>(std::floor(std::clamp(v * kOne, -kLimit, kLimit) + 0.5));
    };
    Stepper st;
    st.texels = tex.data();
    st.pitch = tex.width() * 4;
    st.minX = static_cast<int32_t>(std::ceil(map.minX * kOne));
    st.maxX = static_cast<int32_t>(std::floor(map.maxX * kOne));
    st.minY = static_cast<int32_t>(std::ceil(map.minY * kOne));
    st.maxY = static_cast<int32_t>(std::floor(map.maxY * kOne));
    st.dx = fixed(map.xPx);
    st.dy = fixed(map.yPx);
    st.wide = useWideLanes(job.options);
    // A run of n pixels reads texels (n - 1) steps apart each way, and one more for the
    // neighbours: its window must reach that far from the block of its least coordinates.
    st.clearWindows = job.options.clearSkipping ? job.clearTexels.windows() : nullptr;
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

} // namespace

void drawRotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m)
{
    forBlendAndTint(job.blend, m.kind, [&](auto blend, auto tint) {
        drawRotatedAs<decltype(blend)::value, decltype(tint)::value>(target, spans, job, m);
    });
}

} // namespace kernels
} // namespace engine
