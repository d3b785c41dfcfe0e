// The pixel loops behind the Rasterizer: a plain floating-point reference and the fast paths
// (opaque copies, unrotated and rotated quads in fixed point) that must match it.
#pragma once

#include "base/Color.h"
#include "render/BlendMode.h"
#include "render/RasterOptions.h"

#include <cstdint>

namespace engine {

class ClearTexelMap;
class Frame;
class QuadSpans;

// Frame pixel (px, row) to texel-centre coordinates (texel i has its centre at i, rows from
// the top): x = xPx*px + xRow*row + x0, likewise y; sampling is clamped to [min, max].
struct TexelMap {
    double xPx = 0, xRow = 0, x0 = 0;
    double yPx = 0, yRow = 0, y0 = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

    bool operator==(const TexelMap& o) const
    {
        return xPx == o.xPx && xRow == o.xRow && x0 == o.x0 && yPx == o.yPx && yRow == o.yRow && y0 == o.y0 &&
               minX == o.minX && maxX == o.maxX && minY == o.minY && maxY == o.maxY;
    }
};

struct TexturedSpanJob {
    const Frame& texels;
    TexelMap map;
    Color4F tint; // rgb 0..1 multiplies, a 0..1 opacity; already clamped
    BlendMode blend;
    bool textureOpaque;
    const ClearTexelMap& clearTexels; // where the texture is wholly clear (may be empty)
    // The picture's serial (pixels that never change); 0 when unknown, and then nothing
    // worked out from the texels is kept for the next quad.
    std::uint64_t textureSerial = 0;
    // Which fast paths may run (the reference ignores them).
    RasterOptions options;
};

void drawTexturedReference(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job);
void drawTexturedFast(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job);
// colour: straight alpha, already clamped to 0..1.
void fillReference(Frame& target, const QuadSpans& spans, Color4F colour, BlendMode blend);
void fillFast(Frame& target, const QuadSpans& spans, Color4F colour, BlendMode blend, const RasterOptions& options);

} // namespace engine
