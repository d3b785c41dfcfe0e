// How a Rasterizer draws. Every fast path is on by default; the pixel tests turn one off, or
// draw everything by the reference, on the rasterizer they draw with, to compare the paths.
#pragma once

namespace engine {

struct RasterOptions {
    // Everything through the plain per-pixel path, in floating point.
    bool referenceOnly = false;
    // Eight pixels at a time where the processor can; off keeps the fast paths to four.
    bool wideLanes = true;
    // Turned quads pass over the runs of pixels their picture's clear map shows to read only
    // clear texels; off reads those like any others.
    bool clearSkipping = true;
    // A large magnified picture drawn again where it was across reads its rows as filtered the
    // frame before; off filters them afresh each time.
    bool keptFilteredRows = true;

    bool operator==(const RasterOptions& o) const
    {
        return referenceOnly == o.referenceOnly && wideLanes == o.wideLanes && clearSkipping == o.clearSkipping &&
               keptFilteredRows == o.keptFilteredRows;
    }
};

} // namespace engine
