#include "render/QuadSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixels whose centre x + 0.5 lies in [left, right), clipped to [0, width].
void columns(double left, double right, double width, int& x0, int& x1)
{
    if (!(left < right)) {
        x0 = x1 = 0;
        return;
    }
    x0 = static_cast<int>(std::clamp(std::ceil(left - 0.5), 0.0, width));
    x1 = static_cast<int>(std::clamp(std::ceil(right - 0.5), 0.0, width));
}

} // namespace

QuadSpans::QuadSpans(const Vec2 (&corners)[4], int width, int height) : width_(width)
{
    double top = corners[0].y, bottom = corners[0].y;
    bool upright = true;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i];
        const Vec2 q = corners[(i + 1) % 4];
        top = std::min(top, static_cast<double>(p.y));
        bottom = std::max(bottom, static_cast<double>(p.y));
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return; // nothing drawable
        if (p.y == q.y) continue;                               // horizontal edges bound rows, not spans
        upright = upright && p.x == q.x;
        const bool down = p.y < q.y;
        const Vec2 a = down ? p : q;
        const Vec2 b = down ? q : p;
        // The slope is taken once per edge; every row evaluates the same expression, so two
        // quads sharing an edge find the same x on each row.
        edges_[edgeCount_++] = {a.x, a.y, b.y, (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y)};
    }
    if (edgeCount_ < 2 || width <= 0 || height <= 0) return;
    // Rows whose centre y + 0.5 lies in (top, bottom]: in window terms (y up) the bottom edge
    // is in and the top edge out, as the left edge is in and the right edge out.
    const double first = std::floor(top - 0.5) + 1;
    const double last = std::floor(bottom - 0.5);
    // Clamped before converting: a far-off quad must not overflow an int.
    firstRow_ = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(height)));
    lastRow_ = static_cast<int>(std::clamp(last, -1.0, static_cast<double>(height - 1)));
    quadFirstRow_ = firstRow_;
    quadLastRow_ = lastRow_;
    // Vertical sides spanning every row from top to bottom: the columns never change.
    if (upright && edgeCount_ == 2) {
        upright_ = true;
        columns(std::min(edges_[0].x0, edges_[1].x0), std::max(edges_[0].x0, edges_[1].x0), width_, rectX0_, rectX1_);
    }
}

void QuadSpans::limitRows(int first, int last)
{
    firstRow_ = std::max(quadFirstRow_, first);
    lastRow_ = std::min(quadLastRow_, last);
}

void QuadSpans::widest(int& lo, int& hi) const
{
    if (quadFirstRow_ > quadLastRow_) {
        lo = hi = 0;
        return;
    }
    if (upright_) {
        lo = rectX0_;
        hi = rectX1_;
        return;
    }
    lo = width_;
    hi = 0;
    for (int row = quadFirstRow_; row <= quadLastRow_; ++row) {
        int x0, x1;
        slantedSpan(row, x0, x1);
        if (x0 < x1) {
            lo = std::min(lo, x0);
            hi = std::max(hi, x1);
        }
    }
}

bool QuadSpans::coversWholly(int first, int last) const
{
    if (first < quadFirstRow_ || last > quadLastRow_ || first > last) return false;
    if (upright_) return rectX0_ == 0 && rectX1_ == width_;
    for (int row = first; row <= last; ++row) {
        int x0, x1;
        slantedSpan(row, x0, x1);
        if (x0 != 0 || x1 != width_) return false;
    }
    return true;
}

void QuadSpans::slantedSpan(int row, int& x0, int& x1) const
{
    const double yc = row + 0.5;
    double left = INFINITY, right = -INFINITY;
    for (int i = 0; i < edgeCount_; ++i) {
        const Edge& e = edges_[i];
        if (yc <= e.y0 || yc > e.y1) continue;
        const double x = e.x0 + (yc - e.y0) * e.slope;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    columns(left, right, width_, x0, x1);
}

bool QuadSpans::operator==(const QuadSpans& o) const
{
    if (edgeCount_ != o.edgeCount_ || width_ != o.width_ || firstRow_ != o.firstRow_ || lastRow_ != o.lastRow_ ||
        quadFirstRow_ != o.quadFirstRow_ || quadLastRow_ != o.quadLastRow_ || upright_ != o.upright_ ||
        rectX0_ != o.rectX0_ || rectX1_ != o.rectX1_) {
        return false;
    }
    for (int i = 0; i < edgeCount_; ++i) {
        const Edge& a = edges_[i];
        const Edge& b = o.edges_[i];
        if (a.x0 != b.x0 || a.y0 != b.y0 || a.y1 != b.y1 || a.slope != b.slope) return false;
    }
    return true;
}

} // namespace engine
