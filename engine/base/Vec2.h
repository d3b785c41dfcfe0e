// A point or offset in window points (origin bottom left, y up).
#pragma once

#include <cmath>

namespace engine {

// A plain pair of floats, zero by default. The binary operators return new values, while += and -=
// change the left side and return it, so they can be chained.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance: positions reached by different arithmetic may differ in
    // the last bit and compare unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // From (1, 1) to (4, 5) the difference is (-3, -4), so the result is 5.
    float distance(Vec2 o) const { return (*this - o).length(); }
};

} // namespace engine
