// The fast path of turned quads: pictures drawn at any angle, scale and mirroring.
#pragma once

#include "render/PixelBlending.h"
#include "render/RasterKernels.h"

namespace engine {

class Frame;
class QuadSpans;

namespace kernels {

// Any quad, m its tint; the upright ones have a faster path of their own.
void drawRotated(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job, const Modulation& m);

} // namespace kernels
} // namespace engine
