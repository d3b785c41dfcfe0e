/*
 * Builds, combines and inverts 2D affine transforms, and finds the box around a transformed
 * rectangle.
 */
#include "base/Affine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine Affine::translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

Affine Affine::scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

// For 90 degrees cs is about 0 and sn about -1, so the point (1, 0) lands on (0, -1): a clockwise
// quarter turn.
Affine Affine::rotation(float degrees)
{
    // Clockwise on a y-up screen is a negative mathematical angle.
    const double r = -static_cast<double>(degrees) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(r));
    const float sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0.f, 0.f};
}

Rect Affine::applyToRect(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme one. A 10 by
    // 4 box at the origin turned by 90 degrees becomes x 0 to 4, y -10 to 0.
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::operator*(const Affine& o) const
{
    // The right operand acts first: translation(10, 0) * scaling(2, 2) takes (1, 1) to (2, 2),
    // then to (12, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const
{
    const float det = a * d - b * c;
    if (det == 0.f) return identity(); // a zero scale has no inverse; callers get a harmless one
    const float id = 1.f / det;
    // For scale 2 and tx 10, det is 4 and the inverse has a = 0.5 and tx = -5, which takes 12 back
    // to 1.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

} // namespace engine
