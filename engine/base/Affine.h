// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {

struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y);
    static Affine scaling(float sx, float sy);
    // Degrees; positive turns clockwise on screen (y up).
    static Affine rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the four transformed corners of r.
    Rect applyToRect(const Rect& r) const;
    // this after other: (this * other)(p) == this->apply(other.apply(p)).
    Affine operator*(const Affine& other) const;
    Affine inverse() const;
    bool operator==(const Affine& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

} // namespace engine
