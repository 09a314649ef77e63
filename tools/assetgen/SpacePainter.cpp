/*
 * Paints the space backdrops and planets with Cairo and registers them as recipes. addTo pairs
 * each file name and size with a Painter, and the work happens only when that Painter is called
 * with a context. Each Painter starts its own Random from a fixed seed, then hands it to
 * drawStarfield or drawPlanet, which draw numbers from it as they paint. The picture therefore
 * depends on the order and number of those draws: adding or moving one changes everything painted
 * after it.
 */
#include "SpacePainter.h"

#include "ShapeKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// The alpha falls to 45% of its peak at half the radius and to zero at the edge, so the filled
// circle shows no outline and overlapping blobs melt together.
void softBlob(cairo_t* cr, double x, double y, double r, const Colour& c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    c.addStop(p, 0, alpha);
    c.addStop(p, 0.5, alpha * 0.45);
    c.addStop(p, 1, 0);
    cairo_set_source(cr, p);
    ShapeKit::circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Builds a star from three layers, back to front: a wide glow, two crossed streaks and a small
// solid core.
void brightStar(cairo_t* cr, double x, double y, double size, const Colour& c) {
    softBlob(cr, x, y, size * 6, c, 0.35);
    for (int axis = 0; axis < 2; ++axis) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, axis * M_PI / 2);
        // Squeezes a unit circle into a streak: size 2 gives half-lengths of 18 by 0.9. The
        // rotation comes first, so the second pass turns the whole streak by a quarter turn.
        cairo_scale(cr, size * 9, size * 0.45);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        c.shade(0.6).addStop(p, 0, 0.8);
        c.addStop(p, 1, 0);
        cairo_set_source(cr, p);
        ShapeKit::circle(cr, 0, 0, 1);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    ShapeKit::circle(cr, x, y, size);
    palette::white.use(cr);
    cairo_fill(cr);
}

// The lambda copies the seed pointer, not its text, so the seed must outlive the Painter; the
// string literals passed by addTo do.
Painter background(const char* seed, Colour nebulaA, Colour nebulaB) {
    return [=](cairo_t* cr, double w, double h) {
        Random random(seed);
        SpacePainter::drawStarfield(cr, w, h, random, nebulaA, nebulaB, 2200);
    };
}

// Only the width is used, for both centre coordinates, so the picture must be square. The radius
// of 0.40 w leaves room for the halo drawPlanet adds: 0.40 × 1.22 = 0.488 w, just inside the half
// width.
Painter planet(const char* seed, SpacePainter::PlanetLook look) {
    return [=](cairo_t* cr, double w, double) {
        Random random(seed);
        SpacePainter::drawPlanet(cr, w / 2, w / 2, w * 0.40, look, random);
    };
}

// Strokes one half of nine nested ellipses, shrinking from full size to 0.64 of it. Cairo's y axis
// points down, so angles 0 to pi give the lower half, which passes in front of the planet.
void ringArc(cairo_t* cr, double cx, double cy, double rx, double ry, double tilt, bool front) {
    const int rings = 9;
    for (int i = 0; i < rings; ++i) {
        double k = 1.0 - i * 0.045;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, rx * k, ry * k);
        cairo_new_path(cr);
        if (front)
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
        else
            cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        // The path keeps its stretched shape after the restore, while the pen returns to normal.
        // Stroking before it would scale the line width by the ellipse's radii too.
        cairo_restore(cr);
        // The fifth ring is thin and faint, which reads as a gap between the brighter ones.
        cairo_set_line_width(cr, i == 4 ? 4 : 9);
        Colour::bytes(236, 206, 160).shade(i % 3 == 0 ? 0.3 : -0.1).withAlpha(i == 4 ? 0.15 : 0.55).use(cr);
        cairo_stroke(cr);
    }
}

// The far half of the rings, the planet and the near half must be painted in this order for the
// rings to wrap around it. At 700 by 440 the planet's radius is 158 and the innermost ring's half
// width 206, so the rings clear its sides. The bands share the rings' tilt.
void paintRingedPlanet(cairo_t* cr, double w, double h) {
    Random random("background_planet_1");
    const double cx = w / 2, cy = h / 2, r = h * 0.36, tilt = -0.22;
    ringArc(cr, cx, cy, w * 0.46, h * 0.16, tilt, false);
    SpacePainter::PlanetLook look{
        Colour::bytes(226, 160, 96), Colour::bytes(150, 84, 50), Colour::bytes(255, 190, 120), 9, 0, tilt};
    SpacePainter::drawPlanet(cr, cx, cy, r, look, random);
    ringArc(cr, cx, cy, w * 0.46, h * 0.16, tilt, true);
}

} // namespace

void SpacePainter::drawStarfield(cairo_t* cr, double w, double h, Random& random, const Colour& nebulaA,
                                 const Colour& nebulaB, int stars) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, w * 0.4, h);
    Colour::bytes(6, 8, 26).addStop(sky, 0);
    Colour::bytes(14, 16, 46).addStop(sky, 0.55);
    Colour::bytes(24, 12, 48).addStop(sky, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // Nebulae gather along a diagonal band, like a galaxy seen edge-on.
    for (int i = 0; i < 90; ++i) {
        // One number places the blob along the band, from 0.85 h at the left to 0.25 h at the
        // right, and the offsets then scatter it around that line.
        double t = random.uniform();
        double x = t * w + random.range(-0.12, 0.12) * w;
        double y = (0.85 - 0.6 * t) * h + random.range(-0.18, 0.18) * h;
        double r = random.range(0.05, 0.22) * w;
        softBlob(cr, x, y, r, random.uniform() < 0.5 ? nebulaA : nebulaB, random.range(0.03, 0.10));
    }
    for (int i = 0; i < stars; ++i) {
        double x = random.uniform() * w, y = random.uniform() * h;
        // Cubing favours small stars: a draw of 0.5 gives a radius of 0.725, while the largest
        // approach 2.3.
        double size = std::pow(random.uniform(), 3) * 1.8 + 0.5;
        double light = random.range(0.35, 1.0);
        Colour tint =
            palette::white.mix(random.uniform() < 0.5 ? palette::cyan : Colour::bytes(255, 220, 180), 0.3);
        ShapeKit::circle(cr, x, y, size);
        tint.withAlpha(light).use(cr);
        cairo_fill(cr);
    }
    // Flared stars are sized for the full backdrop, so a smaller picture gets fewer of them.
    const int flared = std::max(2, static_cast<int>(26 * w * h / (2048.0 * 1536.0)));
    // A 2048 by 1536 picture gets 26 flared stars, one of 1024 by 768 gets 6 (6.5 cut down), and
    // tiny ones still get 2.
    for (int i = 0; i < flared; ++i) {
        double x = random.uniform() * w, y = random.uniform() * h;
        brightStar(cr, x, y, random.range(1.6, 3.2),
                   random.uniform() < 0.5 ? palette::cyan : nebulaA.shade(0.5));
    }
}

// Layers halo, surface, shading and rim. The halo comes before the clip because it reaches beyond
// the disc.
void SpacePainter::drawPlanet(cairo_t* cr, double cx, double cy, double r, const PlanetLook& look,
                              Random& random) {
    softBlob(cr, cx, cy, r * 1.22, look.atmosphere, 0.35);
    cairo_save(cr);
    ShapeKit::circle(cr, cx, cy, r);
    // Everything up to the matching restore is cut to the disc, so bands, craters and shading may
    // overshoot its edge.
    cairo_clip(cr);
    look.base.use(cr);
    cairo_paint(cr);
    // This inner state confines the tilt to the bands; craters and light keep the picture's own
    // axes.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, look.tilt);
    for (int i = 0; i < look.bands; ++i) {
        double y = random.range(-1.0, 1.0) * r;
        double thick = random.range(0.04, 0.16) * r;
        cairo_rectangle(cr, -r * 1.2, y, r * 2.4, thick);
        (random.uniform() < 0.6 ? look.band : look.base.shade(0.3))
            .withAlpha(random.range(0.25, 0.6))
            .use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < look.craters; ++i) {
        // The square root spreads craters evenly over the area instead of crowding them at the
        // centre: a draw of 0.25 lands at 0.425 r.
        double a = random.uniform() * 2 * M_PI, d = std::sqrt(random.uniform()) * r * 0.85;
        // Here cr0 is the crater's radius, not a drawing context.
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a), cr0 = random.range(0.05, 0.16) * r;
        ShapeKit::circle(cr, x, y, cr0);
        look.band.withAlpha(0.55).use(cr);
        cairo_fill(cr);
        // This arc follows the crater's upper left edge. The fill above has emptied the path, so
        // no stray line leads into it.
        cairo_arc(cr, x, y, cr0, M_PI * 0.9, M_PI * 1.9);
        cairo_set_line_width(cr, cr0 * 0.25);
        look.base.shade(0.35).withAlpha(0.6).use(cr);
        cairo_stroke(cr);
    }
    // Light from the upper left, night on the lower right.
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r * 0.45, cy - r * 0.5, r * 0.1, cx - r * 0.2,
                                                         cy - r * 0.2, r * 1.35);
    palette::white.addStop(shade, 0, 0.28);
    // With zero alpha at this stop the surface shows its own colours between the highlight and the
    // night side.
    palette::black.addStop(shade, 0.45, 0);
    palette::black.addStop(shade, 0.85, 0.72);
    palette::black.addStop(shade, 1, 0.9);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    // Drops the clip as well, so the caller can draw outside the disc afterwards, as the front
    // rings do.
    cairo_restore(cr);
    // Atmosphere rim on the lit side.
    cairo_arc(cr, cx, cy, r - r * 0.015, M_PI * 0.85, M_PI * 1.85);
    // The line covers 0.97 r to r, so its outer side meets the disc's edge exactly.
    cairo_set_line_width(cr, r * 0.03);
    look.atmosphere.withAlpha(0.6).use(cr);
    cairo_stroke(cr);
}

void SpacePainter::addTo(std::vector<ImageRecipe>& images) {
    images.push_back({"background.jpg", 2048, 1536, ImageSet::Scaled,
                      background("background", Colour::bytes(120, 60, 210), Colour::bytes(30, 140, 180))});
    images.push_back({"splash_background.jpg", 2048, 1536, ImageSet::Scaled,
                      background("splash", Colour::bytes(190, 50, 150), Colour::bytes(60, 90, 220))});
    images.push_back({"background_planet_1.png", 700, 440, ImageSet::Scaled, paintRingedPlanet});
    // The numbers after the three colours are bands, craters and tilt in radians: 7 bands and no
    // craters here, 14 craters and no bands for the next planet.
    images.push_back(
        {"background_planet_2.png", 220, 220, ImageSet::Scaled,
         planet("background_planet_2", {Colour::bytes(60, 140, 220), Colour::bytes(230, 240, 255),
                                        Colour::bytes(110, 190, 255), 7, 0, 0.15})});
    images.push_back({"background_planet_3.png", 180, 180, ImageSet::Scaled,
                      planet("background_planet_3", {Colour::bytes(196, 86, 60), Colour::bytes(110, 40, 30),
                                                     Colour::bytes(255, 140, 100), 0, 14, 0})});
    images.push_back({"background_planet_4.png", 140, 140, ImageSet::Scaled,
                      planet("background_planet_4", {Colour::bytes(70, 190, 150), Colour::bytes(20, 110, 100),
                                                     Colour::bytes(140, 255, 210), 6, 0, -0.3})});
}

} // namespace assetgen
