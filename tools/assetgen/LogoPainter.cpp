/*
 * Paints the logo as three pieces on equally sized canvases, plus a glow, a combined splash
 * picture and a separate studio logo. The positions of planet, word, ribbon and trail are fixed
 * offsets from the canvas centre, so the pieces fit when laid over one another. The splash picture
 * calls the same piece painters from back to front, so a change to a piece shows up there as well.
 */
#include "LogoPainter.h"

#include "Colour.h"
#include "FontLibrary.h"
#include "Random.h"
#include "ShapeKit.h"
#include "SpacePainter.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double centreX = LogoPainter::logoWidth / 2.0, centreY = LogoPainter::logoHeight / 2.0;
// On the 1400 x 900 canvas the centre is (700, 450), which puts the planet at y = 470, the word at
// 460, the ribbon at 715 and the trail at 150.
constexpr double planetY = centreY + 20, wordY = centreY + 10, ribbonY = centreY + 265,
                 trailY = centreY - 300;
const Colour violet = Colour::bytes(150, 90, 255);
const Colour navy = Colour::bytes(12, 16, 48);

void wordPath(cairo_t* cr) {
    ShapeKit::textPath(cr, FontLibrary::heavy, 270, "VELOOP", centreX, wordY);
}

void paintPlanetPiece(cairo_t* cr, double, double) {
    // The generator is local and started from a fixed name, so the other painters cannot shift its
    // numbers.
    Random random("logo_planet");
    SpacePainter::PlanetLook look{
        Colour::bytes(70, 80, 200), Colour::bytes(140, 80, 230), Colour::bytes(120, 200, 255), 8, 0, -0.25};
    SpacePainter::drawPlanet(cr, centreX, planetY, 190, look, random);
    ShapeKit::shadow(
        cr,
        [](cairo_t* g) {
            wordPath(g);
            // The shadow's shape reaches 15 units beyond the letters, slightly more than the 13 of
            // the visible outline, so it shows around the whole word.
            cairo_set_line_width(g, 30);
            cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(g);
            cairo_fill(g);
        },
        0, 14, 14, palette::black.withAlpha(0.6));
    wordPath(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 26);
    navy.use(cr);
    // The outline goes first and keeps the path; the gradient fill then covers its inner half,
    // leaving 13 of the 26 units visible outside the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, wordY - 110, 0, wordY + 110);
    palette::white.addStop(fill, 0);
    Colour::bytes(180, 235, 255).addStop(fill, 0.5);
    palette::cyan.shade(-0.2).addStop(fill, 1);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// Drawn with the lightening blend over the pulsing glow: a comet's trail arching over the title.
void paintTopPiece(cairo_t* cr, double, double) {
    Random random("logo_top");
    // Three arcs lie on top of one another, each narrower and more opaque: widths 26, 17 and 8
    // with alphas 0.35, 0.65 and 0.95. Together they give a soft edge around a bright core.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, centreX, trailY + 260);
        cairo_scale(cr, 1, 0.42);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 560 - i * 10, M_PI * 1.12, M_PI * 1.88);
        // The flattening must end before the stroke. The path keeps its elliptical shape, but the
        // pen would otherwise be squashed to 0.42 of its height too.
        cairo_restore(cr);
        cairo_set_line_width(cr, 26 - i * 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Colour::bytes(150, 220, 255).withAlpha(0.35 + i * 0.3).use(cr);
        cairo_stroke(cr);
    }
    // The comet at the head of the trail, and sparkles around it.
    const double headX = centreX + 560 * std::cos(M_PI * 1.88),
                 headY = trailY + 260 + 0.42 * 560 * std::sin(M_PI * 1.88);
    ShapeKit::star(cr, headX, headY, 46, 9, 4, 0);
    palette::white.use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // The sparkles fall within x 140 to 1260 and y 60 to 240, a band around the trail's
        // height.
        double x = centreX + random.range(-560, 560), y = trailY + random.range(-90, 90);
        ShapeKit::star(cr, x, y, random.range(8, 20), 3, 4, 0);
        palette::white.withAlpha(random.range(0.6, 1.0)).use(cr);
        cairo_fill(cr);
    }
}

void ribbonPath(cairo_t* cr) {
    const double w = 760, h = 104, x = centreX - w / 2, y = ribbonY - h / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    // Both control points hang 22 units lower, so the middle sags by 0.75 * 22 = 16.5. The lower
    // edge uses the same curve, which keeps the ribbon 104 high along its length.
    cairo_curve_to(cr, x + w * 0.3, y + 22, x + w * 0.7, y + 22, x + w, y);
    // The side edges turn in by 36 units at half height, giving the ribbon its notched ends.
    cairo_line_to(cr, x + w - 36, y + h / 2);
    cairo_line_to(cr, x + w, y + h);
    cairo_curve_to(cr, x + w * 0.7, y + h + 22, x + w * 0.3, y + h + 22, x, y + h);
    cairo_line_to(cr, x + 36, y + h / 2);
    cairo_close_path(cr);
}

void paintBottomPiece(cairo_t* cr, double, double) {
    ShapeKit::shadow(
        cr,
        [](cairo_t* g) {
            ribbonPath(g);
            cairo_fill(g);
        },
        0, 10, 10, palette::black.withAlpha(0.55));
    ShapeKit::glossyFill(cr, ribbonPath, ribbonY - 52, ribbonY + 64, Colour::bytes(230, 70, 150), 3);
    ShapeKit::textPath(cr, FontLibrary::roundedBold, 58, "PATH PUZZLES", centreX, ribbonY + 8);
    palette::white.use(cr);
    cairo_fill(cr);
}

void paintGlow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Makes the unit circle fill the picture as an ellipse. The gradient is stretched with it and
    // reaches alpha 0 at the rim, so no edge shows at the border.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    Colour::bytes(170, 230, 255).addStop(p, 0, 0.9);
    palette::cyan.addStop(p, 0.35, 0.6);
    violet.addStop(p, 0.7, 0.25);
    violet.addStop(p, 1, 0);
    ShapeKit::circle(cr, 0, 0, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void paintSplashLogo(cairo_t* cr, double w, double h) {
    // The glow sits lower and flatter than on the menu so that it stays inside the picture.
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 640, trailY - 120);
    // Stretches the 480 x 200 glow to 1280 x 440, so it covers x 60 to 1340 and y 30 to 470 of the
    // splash picture.
    cairo_scale(cr, 1280.0 / 480, 440.0 / 200);
    paintGlow(cr, 480, 200);
    cairo_restore(cr);
    // The trail goes over the glow but under the planet, word and ribbon. Here it is part of an
    // ordinary picture, whereas its own file is marked for the lightening blend.
    ShapeKit::layer(
        cr, [](cairo_t* g) { paintTopPiece(g, 0, 0); }, 0.8);
    paintPlanetPiece(cr, w, h);
    paintBottomPiece(cr, w, h);
}

void paintStudioLogo(cairo_t* cr, double, double h) {
    // The same path serves the shadow and the glossy face, so the two cannot drift apart. Its
    // square is centred on (104, 100), the middle of a picture 200 high.
    auto emblem = [&](cairo_t* g) { ShapeKit::roundedRect(g, 24, 20, 160, 160, 44); };
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            emblem(g);
            cairo_fill(g);
        },
        0, 6, 8, palette::black.withAlpha(0.5));
    ShapeKit::glossyFill(cr, emblem, 20, 180, violet.shade(-0.1), 3);
    ShapeKit::textPath(cr, FontLibrary::roundedBold, 104, "tq", 104, h / 2 - 6);
    palette::white.use(cr);
    cairo_fill(cr);
    ShapeKit::textPath(cr, FontLibrary::roundedBold, 96, "tarno", 390, h / 2 - 22);
    palette::white.use(cr);
    cairo_fill(cr);
    ShapeKit::textPath(cr, FontLibrary::roundedRegular, 40, "g a m e s", 390, h / 2 + 56);
    palette::cyan.use(cr);
    cairo_fill(cr);
}

} // namespace

void LogoPainter::addTo(std::vector<ImageRecipe>& images) {
    // The last field marks this piece for the lightening blend; the other recipes leave it at
    // false.
    images.push_back({"logo_top.png", logoWidth, logoHeight, ImageSet::Scaled, paintTopPiece, true});
    images.push_back({"logo_planet.png", logoWidth, logoHeight, ImageSet::Scaled, paintPlanetPiece});
    images.push_back({"logo_bottom.png", logoWidth, logoHeight, ImageSet::Scaled, paintBottomPiece});
    images.push_back({"logo_glow.png", 480, 200, ImageSet::Scaled, paintGlow});
    images.push_back({"splash_logo.png", logoWidth, logoHeight, ImageSet::Scaled, paintSplashLogo});
    images.push_back({"tq_logo.png", 600, 200, ImageSet::Scaled, paintStudioLogo});
}

} // namespace assetgen
