// The fast paths; until they are specialised they run the reference loops.
#include "render/RasterKernels.h"

namespace engine {

void drawTexturedFast(Frame& target, const QuadSpans& spans, const TexturedSpanJob& job)
{
    drawTexturedReference(target, spans, job);
}

void fillFast(Frame& target, const QuadSpans& spans, Color4F colour, BlendMode blend)
{
    fillReference(target, spans, colour, blend);
}

} // namespace engine
