/*
 * Builds, chains and inverts 2D affine maps, and finds the box that a map turns a rectangle into.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

// The angle is negated because a positive one turns counter-clockwise when y points up: 90 degrees
// gives, up to rounding, a=0, b=-1, c=1, d=0, which takes (1, 0) to (0, -1).
AffineTransform AffineTransform::rotationClockwise(float degrees) {
    double rad = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(rad));
    auto sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
}

// Rotation or a negative scale can make any corner the extreme one, so all four are mapped before
// taking the bounds.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p1 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p4 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) {
        // A collapsed node (scale 0) maps everything to one point; nothing maps back.
        return {0, 0, 0, 0, 0, 0};
    }
    float inv = 1.0f / det;
    // The translation is the inverted linear part applied to (-tx, -ty): scale 2 with tx 6 gives a
    // = 0.5 and tx = -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
