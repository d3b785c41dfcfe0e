// The fast path of upright quads: pictures drawn without a turn, at any scale, mirrored or not.
#pragma once

#include "render/PixelBlending.h"
#include "render/RasterKernels.h"

namespace engine {

class Frame;
class QuadSpans;

namespace kernels {

// A quad whose texel mapping has no turn (job.map.xRow and yPx are 0), m its tint.
void drawUpright(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m);

} // namespace kernels
} // namespace engine
