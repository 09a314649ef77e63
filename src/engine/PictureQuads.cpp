#include "engine/PictureQuads.h"

#include "engine/Renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The part [from, to] of the edge parameter (0 at the first corner, 1 at the other) whose texels lie
// within [low, high], for texels running from t0 to t1 along the edge; from > to when none do.
std::pair<float, float> within(float t0, float t1, float low, float high) {
    if (t0 == t1)
        return t0 >= low && t0 <= high ? std::pair{0.0f, 1.0f} : std::pair{1.0f, 0.0f};
    float a = (low - t0) / (t1 - t0), b = (high - t0) / (t1 - t0);
    if (a > b)
        std::swap(a, b);
    return {std::max(a, 0.0f), std::min(b, 1.0f)};
}

// The point at (s, t) of the quad, s along its bottom edge (corner 0 to 1), t up its left (0 to 3).
TexturedQuad::Corner at(const TexturedQuad& q, float s, float t) {
    auto mix = [&](Vec2 TexturedQuad::Corner::*field) {
        const Vec2 c0 = q.corners[0].*field, c1 = q.corners[1].*field;
        const Vec2 c2 = q.corners[2].*field, c3 = q.corners[3].*field;
        const Vec2 bottom = c0 + (c1 - c0) * s, top = c3 + (c2 - c3) * s;
        return bottom + (top - bottom) * t;
    };
    return {mix(&TexturedQuad::Corner::position), mix(&TexturedQuad::Corner::texel)};
}

} // namespace

bool PictureQuads::fit(const Texture& texture, TexturedQuad& q) {
    if (!texture.isTrimmed())
        return true;
    const Texture::Trim& trim = texture.trim();
    const float left = static_cast<float>(trim.left), top = static_cast<float>(trim.top);
    const float right = left + static_cast<float>(texture.pixelsWide());
    const float bottom = top + static_cast<float>(texture.pixelsHigh());
    const Vec2 t0 = q.corners[0].texel, t1 = q.corners[1].texel, t3 = q.corners[3].texel;
    std::pair<float, float> s{0.0f, 1.0f}, t{0.0f, 1.0f};
    if (t1.y == t0.y && t3.x == t0.x) { // texel x along the bottom edge, y up the left one
        s = within(t0.x, t1.x, left, right);
        t = within(t0.y, t3.y, top, bottom);
    } else if (t1.x == t0.x && t3.y == t0.y) { // turned a quarter: x up the left edge
        s = within(t0.y, t1.y, top, bottom);
        t = within(t0.x, t3.x, left, right);
    }
    if (s.first >= s.second || t.first >= t.second)
        return false;
    const TexturedQuad whole = q;
    q.corners[0] = at(whole, s.first, t.first);
    q.corners[1] = at(whole, s.second, t.first);
    q.corners[2] = at(whole, s.second, t.second);
    q.corners[3] = at(whole, s.first, t.second);
    for (TexturedQuad::Corner& corner : q.corners)
        corner.texel = Vec2(corner.texel.x - left, corner.texel.y - top);
    return true;
}

void PictureQuads::draw(Renderer& renderer, Texture& texture, const TexturedQuad* quads, std::size_t count,
                        BlendFunc blend) {
    if (!texture.isTrimmed()) {
        renderer.drawQuads(texture, quads, count, blend);
        return;
    }
    std::vector<TexturedQuad> fitted;
    fitted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TexturedQuad q = quads[i];
        if (fit(texture, q))
            fitted.push_back(q);
    }
    if (!fitted.empty())
        renderer.drawQuads(texture, fitted.data(), fitted.size(), blend);
}

} // namespace engine
