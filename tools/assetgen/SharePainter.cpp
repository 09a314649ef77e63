#include "SharePainter.h"

#include "Colour.h"
#include "IconPainter.h"
#include "IconShapes.h"
#include "Random.h"
#include "ShapeKit.h"
#include "SpacePainter.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr int cardSize = 600;

// Positions below are in the card's pixels with y downward; the game places its texts with y upward,
// so a text at view y v sits at 600 - v here.
void paintCard(cairo_t* cr, double w, double h) {
    Random random("share_game1");
    cairo_save(cr);
    ShapeKit::roundedRect(cr, 6, 6, w - 12, h - 12, 40);
    cairo_clip(cr);
    SpacePainter::drawStarfield(cr, w, h, random, Colour::bytes(120, 60, 210), Colour::bytes(30, 140, 180),
                                260);
    cairo_restore(cr);
    ShapeKit::roundedRect(cr, 6, 6, w - 12, h - 12, 40);
    cairo_set_line_width(cr, 6);
    Colour::bytes(120, 170, 255).withAlpha(0.9).use(cr);
    cairo_stroke(cr);

    // Title band for "Perfect!", the pack and the level (view y 476 to 529).
    cairo_save(cr);
    cairo_translate(cr, w / 2, 98);
    cairo_rotate(cr, -1.6 * M_PI / 180);
    ShapeKit::roundedRect(cr, -262, -58, 524, 112, 30);
    palette::black.withAlpha(0.62).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    // A note for the time and moves at the left (view y 313 to 344).
    cairo_save(cr);
    cairo_translate(cr, 146, 272);
    cairo_rotate(cr, -2.0 * M_PI / 180);
    ShapeKit::roundedRect(cr, -96, -46, 192, 92, 18);
    palette::black.withAlpha(0.62).use(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    palette::white.withAlpha(0.25).use(cr);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The board's place (centre (373, 296) in view terms, 282 pixels wide, turned 2.4 degrees).
    cairo_save(cr);
    cairo_translate(cr, 373, h - 296);
    cairo_rotate(cr, -2.4 * M_PI / 180);
    ShapeKit::shadow(
        cr,
        [](cairo_t* g) {
            ShapeKit::roundedRect(g, -150, -150, 300, 300, 24);
            cairo_fill(g);
        },
        0, 8, 10, palette::black.withAlpha(0.6));
    cairo_restore(cr);
}

// Transparent except for the share button along the bottom; its caption starts at (160, 93) with y upward.
void paintShareOverlay(cairo_t* cr, double, double h) {
    const double cy = h - 93;
    auto pill = [&](cairo_t* g) { ShapeKit::roundedRect(g, 44, cy - 38, 516, 76, 38); };
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            pill(g);
            cairo_fill(g);
        },
        0, 4, 6, palette::black.withAlpha(0.5));
    ShapeKit::glossyFill(cr, pill, cy - 38, cy + 38, Colour::bytes(245, 245, 250), 1.5);
    auto badge = [&](cairo_t* g) { ShapeKit::circle(g, 100, cy, 32); };
    ShapeKit::glossyFill(cr, badge, cy - 32, cy + 32, palette::purple, 1.5);
    IconPainter::drawIcon(cr, IconShapes::share, 78, cy - 22, 44, palette::white);
}

void paintPixel(cairo_t* cr, double, double) {
    palette::white.use(cr);
    cairo_paint(cr);
}

} // namespace

void SharePainter::addTo(std::vector<ImageRecipe>& images) {
    images.push_back({"share_game1.png", cardSize, cardSize, ImageSet::Shared, paintCard});
    images.push_back({"share_game2.png", cardSize, cardSize, ImageSet::Shared, paintShareOverlay});
    images.push_back({"pixel.png", 1, 1, ImageSet::Shared, paintPixel});
}

} // namespace assetgen
