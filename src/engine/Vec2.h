/*
 * Does small float vector arithmetic by value: the plain operators build a new vector, while +=
 * and -= change the left one in place and return it so calls can be chained.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D point or vector in view coordinates (y upward).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares both floats exactly, with no tolerance, so results of rounded arithmetic may
    // differ.
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids overflow in the intermediate squares.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

using Point = Vec2;

} // namespace engine
