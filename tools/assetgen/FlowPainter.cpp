#include "FlowPainter.h"

#include "Colour.h"
#include "ShapeKit.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr int endSize = 247;
constexpr Colour rimColour = Colour::bytes(214, 224, 240);
constexpr int lineSize = 199;

// The flow colours in palette order; each end image is drawn in its colour.
constexpr std::array<Colour, 16> flowColours = {
    Colour::bytes(198, 12, 98),   Colour::bytes(87, 178, 6),    Colour::bytes(0, 165, 253),
    Colour::bytes(253, 192, 0),   Colour::bytes(153, 30, 246),  Colour::bytes(132, 108, 174),
    Colour::bytes(95, 73, 0),     Colour::bytes(232, 103, 0),   Colour::bytes(93, 47, 2),
    Colour::bytes(40, 80, 0),     Colour::bytes(124, 124, 124), Colour::bytes(200, 11, 9),
    Colour::bytes(237, 237, 237), Colour::bytes(255, 158, 253), Colour::bytes(140, 200, 249),
    Colour::bytes(2, 152, 113)};

// Distance from a point to the centre line of a piece at rotation 0 on a square of side s.
// The pieces meet their neighbours at the middle of an edge, straight across it, so every piece
// has the same cross-section there and the joins are seamless in any rotation.
double endDistance(double x, double y, double s) {
    const double c = s / 2;
    return y < c ? std::hypot(x - c, y - c) : std::abs(x - c);
}
double wholeDistance(double x, double, double s) {
    return std::abs(x - s / 2);
}
double cornerDistance(double x, double y, double s) {
    return std::abs(std::hypot(x - s, y) - s / 2);
}

using DistanceField = double (*)(double, double, double);

// A white tube: full brightness along the middle, shaded towards the rim, a crisp edge.
Colour tube(double d, double halfWidth) {
    if (d >= halfWidth)
        return {1, 1, 1, 0};
    const double t = d / halfWidth;
    const double light = 0.70 + 0.30 * std::sqrt(std::max(0.0, 1 - t * t * t));
    return {light, light, light, 1};
}

// The light band drawn untinted around a pipe: dark flows stand out against it, light ones against
// the dark board beyond it. It lies wholly outside the tube, so pieces can be drawn in any order.
Colour rimAt(double d, double halfWidth) {
    const double inner = halfWidth - 0.5, outer = halfWidth * (1 + FlowPainter::rimOfPipeWidth * 2);
    if (d <= inner - 1 || d >= outer + 1)
        return {1, 1, 1, 0};
    // A pixel-wide soft edge on either side.
    const double a = std::clamp(std::min(d - (inner - 1), outer + 1 - d) / 2, 0.0, 1.0);
    return rimColour.withAlpha(a);
}

Colour glowAt(double d, double sigma) {
    const double a = 0.95 * std::exp(-(d * d) / (2 * sigma * sigma));
    return {1, 1, 1, a};
}

enum class PipeLayer { Tube, Glow, Rim };

Painter pipePainter(DistanceField field, PipeLayer layer) {
    return [field, layer](cairo_t* cr, double w, double) {
        const double halfWidth = FlowPainter::pipeWidthOfSquare * w / 2;
        ShapeKit::shadePixels(cr, [&](double x, double y) {
            const double d = field(x, y, w);
            switch (layer) {
            case PipeLayer::Glow:
                return glowAt(d, halfWidth * 0.95);
            case PipeLayer::Rim:
                return rimAt(d, halfWidth);
            case PipeLayer::Tube:
                break;
            }
            return tube(d, halfWidth);
        });
    };
}

void paintEnd(cairo_t* cr, double s, const Colour& colour) {
    const double c = s / 2, r = s * 0.355;
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            ShapeKit::circle(g, c, c, r);
            cairo_fill(g);
        },
        0, s * 0.025, s * 0.035, palette::black.withAlpha(0.55));
    // Body: lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    colour.shade(0.40).addStop(body, 0);
    colour.addStop(body, 0.55);
    colour.shade(-0.40).addStop(body, 1);
    ShapeKit::circle(cr, c, c, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // A light ring, as around the pipes: dark colours stand out against it, light ones against the
    // night-blue board beyond it.
    ShapeKit::circle(cr, c, c, r + s * 0.022);
    cairo_set_line_width(cr, s * 0.045);
    rimColour.use(cr);
    cairo_stroke(cr);
    // Specular highlight.
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.28, c - r * 0.45);
    cairo_scale(cr, r * 0.55, r * 0.32);
    cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    palette::white.addStop(spot, 0, 0.75);
    palette::white.addStop(spot, 1, 0);
    ShapeKit::circle(cr, 0, 0, 1);
    cairo_set_source(cr, spot);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    cairo_restore(cr);
}

void paintEndGlow(cairo_t* cr, double s, double) {
    const double c = s / 2;
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 0, c, c, c);
    palette::white.addStop(ring, 0.0, 0.0);
    palette::white.addStop(ring, 0.45, 0.35);
    palette::white.addStop(ring, 0.72, 0.95);
    palette::white.addStop(ring, 0.86, 0.35);
    palette::white.addStop(ring, 1.0, 0.0);
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
}

// A four-pointed sparkle: "a hint was spent here". White so that it can be shown black on bright colours.
void paintHint(cairo_t* cr, double s, double) {
    const double c = s / 2;
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            ShapeKit::star(g, c, c, s * 0.17, s * 0.05, 4, 0);
            cairo_fill(g);
        },
        0, 0, s * 0.02, palette::black.withAlpha(0.35));
    ShapeKit::star(cr, c, c, s * 0.17, s * 0.05, 4, 0);
    palette::white.use(cr);
    cairo_fill(cr);
    ShapeKit::star(cr, c, c, s * 0.085, s * 0.03, 4, M_PI / 4);
    palette::white.withAlpha(0.85).use(cr);
    cairo_fill(cr);
}

void paintFingerCircle(cairo_t* cr, double s, double) {
    const double c = s / 2;
    cairo_pattern_t* disc = cairo_pattern_create_radial(c, c, 0, c, c, c);
    palette::white.addStop(disc, 0.0, 0.85);
    palette::white.addStop(disc, 0.80, 1.0);
    palette::white.addStop(disc, 0.92, 0.6);
    palette::white.addStop(disc, 1.0, 0.0);
    ShapeKit::circle(cr, c, c, c);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
}

} // namespace

void FlowPainter::addTo(std::vector<ImageRecipe>& images) {
    for (size_t i = 0; i < flowColours.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "end_%02zu.png", i + 1);
        Colour colour = flowColours[i];
        images.push_back({name, endSize, endSize, ImageSet::Scaled,
                          [colour](cairo_t* cr, double w, double) { paintEnd(cr, w, colour); }});
    }
    images.push_back({"end_glow.png", endSize, endSize, ImageSet::Scaled, paintEndGlow});
    images.push_back({"path_hint.png", endSize, endSize, ImageSet::Scaled, paintHint});
    images.push_back({"finger_circle.png", 200, 200, ImageSet::Scaled, paintFingerCircle});

    struct Piece {
        const char* name;
        DistanceField field;
    };
    for (const Piece& piece :
         {Piece{"end", endDistance}, Piece{"whole", wholeDistance}, Piece{"corner", cornerDistance}}) {
        for (auto [layer, prefix] : {std::pair{PipeLayer::Tube, "line_"}, std::pair{PipeLayer::Glow, "line_glow_"},
                                     std::pair{PipeLayer::Rim, "line_rim_"}}) {
            std::string name = prefix + std::string(piece.name) + ".png";
            images.push_back({name, lineSize, lineSize, ImageSet::Scaled, pipePainter(piece.field, layer)});
        }
    }
}

} // namespace assetgen
