// The plain path: every pixel mapped, sampled and blended in floating point.
#include "render/Frame.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Pixel {
    float r, g, b, a; // premultiplied, 0..255
};

// Does no bounds check: x and y must already lie inside the frame, which sampleBilinear sees to by
// clamping.
Pixel texel(const Frame& f, int x, int y)
{
    const uint8_t* p = f.row(y) + static_cast<size_t>(x) * 4;
    return {float(p[0]), float(p[1]), float(p[2]), float(p[3])};
}

Pixel sampleBilinear(const Frame& f, const TexelMap& m, double x, double y)
{
    x = std::clamp(x, m.minX, m.maxX);
    y = std::clamp(y, m.minY, m.maxY);
    // The whole part picks the left texel and the rest is the right one's weight: x = 2.25 mixes
    // 0.75 of texel 2 with 0.25 of texel 3.
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = static_cast<float>(x - ix);
    const float fy = static_cast<float>(y - iy);
    // On the last column ix + 1 would read past the row. The weight fx is 0 there, so repeating
    // the column changes nothing.
    const int ix1 = std::min(ix + 1, f.width() - 1);
    const int iy1 = std::min(iy + 1, f.height() - 1);
    const Pixel p00 = texel(f, ix, iy), p10 = texel(f, ix1, iy);
    const Pixel p01 = texel(f, ix, iy1), p11 = texel(f, ix1, iy1);
    const auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

// Clamped before the half is added, so the cast, which truncates, rounds to the nearest and stays
// in a byte: 254.5 gives 255, and 300 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

void blendPixel(uint8_t* d, Pixel s, BlendMode blend)
{
    if (blend == BlendMode::Additive) {
        // "source alpha, one" on premultiplied colour: the source adds as it is.
        d[0] = toByte(d[0] + s.r);
        d[1] = toByte(d[1] + s.g);
        d[2] = toByte(d[2] + s.b);
        d[3] = toByte(d[3] + s.a);
        return;
    }
    // The share of the destination that shows through. The source is premultiplied, so it is not
    // scaled by alpha again: 127.5 at alpha 127.5 over 255 gives 127.5 + 255 * 0.5 = 255.
    const float keep = 1.f - s.a / 255.f;
    d[0] = toByte(s.r + d[0] * keep);
    d[1] = toByte(s.g + d[1] * keep);
    d[2] = toByte(s.b + d[2] * keep);
    d[3] = toByte(s.a + d[3] * keep);
}

} // namespace

void drawTexturedReference(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job)
{
    const TexelMap& m = job.map;
    const float a = job.tint.a;
    // Opacity goes into the colour factors as well, to keep the pixel premultiplied: with tint 0.5
    // and opacity 0.5, a red of 200 becomes 50.
    const float kr = job.tint.r * a, kg = job.tint.g * a, kb = job.tint.b * a;
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        uint8_t* out = target.row(row);
        for (int px = x0; px < x1; ++px) {
            // Computed afresh from px and row instead of stepped along, so no error builds up and
            // a pixel comes out the same whichever rows the spans are limited to.
            const double x = m.xPx * px + m.xRow * row + m.x0;
            const double y = m.yPx * px + m.yRow * row + m.y0;
            Pixel s = sampleBilinear(job.texels, m, x, y);
            s = {s.r * kr, s.g * kg, s.b * kb, s.a * a};
            blendPixel(out + static_cast<size_t>(px) * 4, s, job.blend);
        }
    }
}

void fillReference(Frame& target, const QuadSpans& spans, Color4F c, BlendMode blend)
{
    // Straight colour is premultiplied once for the whole fill: full red at alpha 0.5 becomes r
    // 127.5, a 127.5.
    const Pixel s{c.r * c.a * 255.f, c.g * c.a * 255.f, c.b * c.a * 255.f, c.a * 255.f};
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        uint8_t* out = target.row(row);
        for (int px = x0; px < x1; ++px) blendPixel(out + static_cast<size_t>(px) * 4, s, blend);
    }
}

} // namespace engine
