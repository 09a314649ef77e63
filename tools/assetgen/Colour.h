/*
 * Defines the colour value the painters share, with small operations that return a changed copy,
 * and a palette of named constants. A colour is typically built from bytes, adjusted by shade, mix
 * or withAlpha, and then handed to Cairo as a solid source or a gradient stop.
 */
#pragma once

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace assetgen {

// A colour with components in [0, 1]; the painters work in this space and Cairo takes it directly.
struct Colour {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Colour bytes(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Moves towards white (k > 0) or black (k < 0) by |k| of the way.
    Colour shade(double k) const {
        // With k = 0.5 a component of 0.4 becomes 0.4 + 0.6 * 0.5 = 0.7, and with k = -0.5 it
        // becomes 0.2. Results stay in [0, 1] as long as k is within [-1, 1]; alpha is untouched.
        auto f = [k](double c) { return k >= 0 ? c + (1 - c) * k : c * (1 + k); };
        return {f(r), f(g), f(b), a};
    }
    // Linear in all four components: t = 0 gives this colour and t = 1 gives o. t is not clamped.
    Colour mix(const Colour& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    void use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void addStop(cairo_pattern_t* p, double offset) const {
        cairo_pattern_add_color_stop_rgba(p, offset, r, g, b, a);
    }
    // Replaces the colour's own alpha, so one colour can fade out along a gradient while keeping
    // its hue.
    void addStop(cairo_pattern_t* p, double offset, double alpha) const {
        cairo_pattern_add_color_stop_rgba(p, offset, r, g, b, alpha);
    }
};

namespace palette {
inline constexpr Colour white = {1, 1, 1, 1};
inline constexpr Colour black = {0, 0, 0, 1};
inline constexpr Colour blue = Colour::bytes(38, 132, 232);
inline constexpr Colour blue2 = Colour::bytes(44, 88, 196);
inline constexpr Colour green = Colour::bytes(74, 186, 60);
inline constexpr Colour greenDark = Colour::bytes(30, 128, 70);
inline constexpr Colour orange = Colour::bytes(242, 142, 28);
inline constexpr Colour pink = Colour::bytes(228, 76, 160);
inline constexpr Colour purple = Colour::bytes(132, 72, 206);
inline constexpr Colour red = Colour::bytes(214, 52, 52);
inline constexpr Colour slate = Colour::bytes(58, 72, 104);
inline constexpr Colour night = Colour::bytes(14, 20, 44);
inline constexpr Colour gold = Colour::bytes(250, 204, 60);
inline constexpr Colour cyan = Colour::bytes(90, 210, 255);
} // namespace palette

} // namespace assetgen
