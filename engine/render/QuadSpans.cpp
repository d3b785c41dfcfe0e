#include "render/QuadSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

QuadSpans::QuadSpans(const Vec2 (&corners)[4], int width, int height) : width_(width)
{
    double top = corners[0].y, bottom = corners[0].y;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i];
        const Vec2 q = corners[(i + 1) % 4];
        top = std::min(top, static_cast<double>(p.y));
        bottom = std::max(bottom, static_cast<double>(p.y));
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return; // nothing drawable
        if (p.y == q.y) continue; // horizontal edges bound rows, not spans
        const bool down = p.y < q.y;
        const Vec2 a = down ? p : q;
        const Vec2 b = down ? q : p;
        edges_[edgeCount_++] = {a.x, a.y, b.x, b.y};
    }
    if (edgeCount_ < 2 || width <= 0 || height <= 0) return;
    // Rows whose centre y + 0.5 lies in (top, bottom]: in window terms (y up) the bottom edge
    // is in and the top edge out, as the left edge is in and the right edge out.
    const double first = std::floor(top - 0.5) + 1;
    const double last = std::floor(bottom - 0.5);
    // Clamped before converting: a far-off quad must not overflow an int.
    firstRow_ = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(height)));
    lastRow_ = static_cast<int>(std::clamp(last, -1.0, static_cast<double>(height - 1)));
}

void QuadSpans::span(int row, int& x0, int& x1) const
{
    const double yc = row + 0.5;
    double left = INFINITY, right = -INFINITY;
    for (int i = 0; i < edgeCount_; ++i) {
        const Edge& e = edges_[i];
        if (yc <= e.y0 || yc > e.y1) continue;
        const double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (!(left < right)) {
        x0 = x1 = 0;
        return;
    }
    // Pixels whose centre x + 0.5 lies in [left, right).
    const double w = width_;
    x0 = static_cast<int>(std::clamp(std::ceil(left - 0.5), 0.0, w));
    x1 = static_cast<int>(std::clamp(std::ceil(right - 0.5), 0.0, w));
}

} // namespace engine
