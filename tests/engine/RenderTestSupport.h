#pragma once

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

// Small pictures made in code for drawing tests.
namespace rendertest {

// A rectangle of pixels, y from the top row.
struct Area {
    int x, y, w, h;
};

inline void fill(engine::Image& image, Area area, engine::Color4B c) {
    for (int y = std::max(0, area.y); y < std::min(image.height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(image.width, area.x + area.w); ++x) {
            std::uint8_t* p = image.row(y) + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

inline engine::Ptr<engine::Texture> solid(int w, int h, engine::Color4B c) {
    engine::Image s(w, h);
    fill(s, Area{0, 0, w, h}, c);
    return engine::Texture::createWithImage(std::move(s));
}

// A picture split into a left and a right half of two colours.
inline engine::Ptr<engine::Texture> halves(int w, int h, engine::Color4B left, engine::Color4B right) {
    engine::Image s(w, h);
    fill(s, Area{0, 0, w / 2, h}, left);
    fill(s, Area{w / 2, 0, w - w / 2, h}, right);
    return engine::Texture::createWithImage(std::move(s));
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 1) {
    auto d = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

// The most two pictures' bytes differ by, byte for byte.
inline int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

} // namespace rendertest
