// The fast paths' entry: each quad goes to the kernel of its kind, upright or turned, with its
// tint worked out once, and pictures too large for fixed-point coordinates to the reference;
// fills are copies or blends of one colour. Pixels go four at a time through 16-bit lanes
// (PixelLanes.h), eight at a time where the processor has AVX2 (WidePixelLanes.h), with 8-bit
// bilinear weights and integer blending; blocks whose texels are all clear are skipped.
// Everything must match the reference loops to within rounding.
#include "render/Frame.h"
#include "render/PixelBlending.h"
#include "render/QuadSpans.h"
#include "render/RasterKernels.h"
#include "render/RotatedKernels.h"
#include "render/SpanBlending.h"
#include "render/UprightKernels.h"

#include <cstring>

namespace engine {

namespace {

using namespace kernels;

// Fixed-point texel coordinates need sides up to this many texels.
constexpr int kLargestFastSide = 16384;

template <BlendMode B>
void fillSpans(Frame& target, const QuadSpans& spans, uint32_t colour, bool wide)
{
    const Bytes block = fromWords(colour, colour, colour, colour);
    const SolidSource source{widenLow(block)};
    const Modulation none = modulationOf({1.f, 1.f, 1.f, 1.f});
    for (int row = spans.firstRow(); row <= spans.lastRow(); ++row) {
        int x0, x1;
        spans.span(row, x0, x1);
        if (x0 < x1) runSpan<B, Tint::None>(target.row(row) + static_cast<size_t>(x0) * 4, x1 - x0, none, wide, source);
    }
}

} // namespace

void drawTexturedFast(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job)
{
    if (job.texels.width() > kLargestFastSide || job.texels.height() > kLargestFastSide) {
        drawTexturedReference(target, spans, job);
        return;
    }
    const Modulation m = modulationOf(job.tint);
    if (m.ka == 0) return;
    if (job.map.xRow == 0.0 && job.map.yPx == 0.0) {
        drawUpright(target, spans, job, m);
    } else {
        drawRotated(target, spans, job, m);
    }
}

void fillFast(Frame& target, const QuadSpans& spans, Color4F c, BlendMode blend, const RasterOptions& options)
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
        fillSpans<BlendMode::Normal>(target, spans, s, useWideLanes(options));
    } else {
        fillSpans<BlendMode::Additive>(target, spans, s, useWideLanes(options));
    }
}

} // namespace engine
