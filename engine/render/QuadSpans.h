// Which pixels a transformed quad covers, row by row: exactly those whose centres lie inside
// it, with half-open edges so that quads sharing an edge split its pixels between them.
#pragma once

#include "base/Vec2.h"

namespace engine {

class QuadSpans {
public:
    // Covers nothing.
    QuadSpans() = default;
    // Corners in frame pixel space (x right, y down from the top row), in order around the
    // quad; clipped to a frame of width x height pixels.
    QuadSpans(const Vec2 (&corners)[4], int width, int height);

    bool empty() const { return firstRow_ > lastRow_; }
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }
    // Keeps only the rows in [first, last] (a band of the frame); the columns of each row stay
    // as they were, since every row is computed from its number alone.
    void limitRows(int first, int last);
    // The leftmost and rightmost covered columns [lo, hi) over every row of the whole quad,
    // limited or not; lo >= hi when none.
    void widest(int& lo, int& hi) const;
    // True when every row in [first, last] is covered from column 0 to the frame's width.
    bool coversWholly(int first, int last) const;
    // True when both cover the same pixels of the same rows, worked out alike.
    bool operator==(const QuadSpans& o) const;
    // True when every row covers the same columns (the quad is an upright rectangle).
    bool upright() const { return upright_; }
    // The covered pixels of a row, [x0, x1); x0 >= x1 when none. Clipped to the frame.
    void span(int row, int& x0, int& x1) const
    {
        if (upright_) {
            x0 = rectX0_;
            x1 = rectX1_;
            return;
        }
        slantedSpan(row, x0, x1);
    }

private:
    void slantedSpan(int row, int& x0, int& x1) const;

    struct Edge {
        double x0, y0, y1; // lower-y endpoint first, so shared edges compute alike
        double slope;      // x per y
    };
    Edge edges_[4] = {};
    int edgeCount_ = 0;
    int width_ = 0;
    int firstRow_ = 0;
    int lastRow_ = -1;
    // The rows of the whole quad, before any limit.
    int quadFirstRow_ = 0;
    int quadLastRow_ = -1;
    // An upright rectangle covers the same columns on every row: [rectX0_, rectX1_).
    bool upright_ = false;
    int rectX0_ = 0, rectX1_ = 0;
};

} // namespace engine
