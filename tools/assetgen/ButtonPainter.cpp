/*
 * Paints the button pictures and registers each with its file name and size. Plain buttons come
 * from functions that take a colour, and sometimes a symbol, and return a painter; the big green
 * badge, the play button and the blank picture have painters of their own. The visible shapes are
 * built alike: a path function is first used for a soft shadow and then for the glossy body, with
 * rims or symbols added on top. The returned painters hold copies of their colours, as they
 * outlive the tables they were made from.
 */
#include "ButtonPainter.h"

#include "Colour.h"
#include "IconPainter.h"
#include "IconShapes.h"
#include "ShapeKit.h"

#include <cmath>

namespace assetgen {
namespace {

// The path is passed as a function because the shadow is drawn through a context of its own. It
// falls straight down by 3% of the size, with a blur of 3.5%.
void dropShadow(cairo_t* cr, const ShapeKit::Shape& path, double size) {
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            path(g);
            cairo_fill(g);
        },
        0, size * 0.03, size * 0.035, palette::black.withAlpha(0.5));
}

Painter rectangleButton(Colour colour) {
    return [colour](cairo_t* cr, double w, double h) {
        const double m = 10;
        // The body sits a little high, to leave room for the shadow below. At 260 by 200 it spans
        // 10 to 250 across and 6 to 186 down, and the gloss below is given the same top and
        // bottom.
        auto path = [&](cairo_t* g) { ShapeKit::roundedRect(g, m, m * 0.6, w - 2 * m, h - 2 * m, 52); };
        dropShadow(cr, path, h);
        ShapeKit::glossyFill(cr, path, m * 0.6, h - m * 1.4, colour, 3.5);
    };
}

// Shared by the plain round buttons and those with a symbol. The disc is raised by 1% of the size:
// at 240 its radius is 108 and its centre lies at 117.6 instead of 120.
void roundBody(cairo_t* cr, double s, const Colour& colour) {
    const double r = s * 0.45, c = s / 2;
    auto path = [&](cairo_t* g) { ShapeKit::circle(g, c, c - s * 0.01, r); };
    dropShadow(cr, path, s);
    ShapeKit::glossyFill(cr, path, c - r, c + r, colour, s * 0.018);
}

Painter roundButton(Colour colour) {
    return [colour](cairo_t* cr, double w, double) { roundBody(cr, w, colour); };
}

Painter roundWithSymbol(Colour colour, IconPainter::Shape symbol, double symbolFraction) {
    return [=](cairo_t* cr, double w, double) {
        roundBody(cr, w, colour);
        const double size = w * symbolFraction;
        // The symbol is centred and raised by the same 1% as the disc. For a width of 140 and a
        // fraction of 0.5 it is 70 wide, placed at 35 across and 33.6 down.
        IconPainter::drawIcon(cr, symbol, (w - size) / 2, (w - size) / 2 - w * 0.01, size, palette::white);
    };
}

// A badge with a scalloped rim around a glossy disc.
void paintBigGreen(cairo_t* cr, double s, double) {
    const double c = s / 2;
    auto rosette = [&](cairo_t* g) {
        const int lobes = 24;
        // Without a current point the first line_to acts as a move, so no stray line leads into
        // the rim.
        cairo_new_sub_path(g);
        // Eight steps per lobe give 192 short lines, and the last point falls on the first again.
        // The radius swings between 0.435 and 0.475 of the size, which at 360 is 156.6 to 171.
        for (int i = 0; i <= lobes * 8; ++i) {
            double a = 2 * M_PI * i / (lobes * 8);
            double r = s * (0.455 + 0.02 * std::cos(a * lobes));
            cairo_line_to(g, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_close_path(g);
    };
    dropShadow(cr, rosette, s);
    ShapeKit::glossyFill(cr, rosette, c - s * 0.47, c + s * 0.47, palette::green.shade(-0.1), s * 0.01);
    auto disc = [&](cairo_t* g) { ShapeKit::circle(g, c, c, s * 0.37); };
    ShapeKit::glossyFill(cr, disc, c - s * 0.37, c + s * 0.37, palette::green, s * 0.012);
    // The circle is laid down again to stroke a pale ring on the disc's edge.
    ShapeKit::circle(cr, c, c, s * 0.37);
    cairo_set_line_width(cr, s * 0.012);
    palette::white.withAlpha(0.6).use(cr);
    cairo_stroke(cr);
}

// The corner radius is half the body's height, which makes the ends full half circles: at 820 by
// 280 the body is 252 high and the radius 126. The gold rim is stroked last so that it lies over
// the gloss.
void paintPlay(cairo_t* cr, double w, double h) {
    const double m = 14;
    auto path = [&](cairo_t* g) {
        ShapeKit::roundedRect(g, m, m * 0.6, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    };
    dropShadow(cr, path, h);
    ShapeKit::glossyFill(cr, path, m * 0.6, h - m * 1.4, palette::green, 4);
    path(cr);
    cairo_set_line_width(cr, 5);
    palette::gold.withAlpha(0.9).use(cr);
    cairo_stroke(cr);
}

// Draws nothing, so the recipe still yields a picture of its size but with no content of its own.
void paintBlank(cairo_t*, double, double) {}

} // namespace

void ButtonPainter::addTo(std::vector<ImageRecipe>& images) {
    struct Tinted {
        const char* name;
        Colour colour;
    };
    const Tinted rectangles[] = {{"button_rectangle.png", palette::slate},
                                 {"button_rectangle_blue.png", palette::blue},
                                 {"button_rectangle_blue2.png", palette::blue2},
                                 {"button_rectangle_green.png", palette::green},
                                 {"button_rectangle_green_dark.png", palette::greenDark},
                                 {"button_rectangle_orange.png", palette::orange},
                                 {"button_rectangle_pink.png", palette::pink},
                                 {"button_rectangle_purple.png", palette::purple},
                                 {"button_rectangle_red.png", palette::red}};
    // Name and colour vary by table row while size and shape stay the same, so another tint needs
    // only another row.
    for (const Tinted& t : rectangles)
        images.push_back(
            {t.name, rectangleWidth, rectangleHeight, ImageSet::Scaled, rectangleButton(t.colour)});

    const Tinted rounds[] = {{"button_round.png", palette::slate},
                             {"button_round_blue.png", palette::blue},
                             {"button_round_blue2.png", palette::blue2},
                             {"button_round_green.png", palette::green}};
    for (const Tinted& t : rounds)
        images.push_back({t.name, roundSize, roundSize, ImageSet::Scaled, roundButton(t.colour)});
    // Tinted by the game, so drawn in light grey.
    images.push_back({"button.png", 240, 240, ImageSet::Scaled, roundButton(Colour::bytes(235, 235, 235))});
    images.push_back({"button_round_big_green.png", 360, 360, ImageSet::Scaled, paintBigGreen});
    images.push_back({"button_play.png", 820, 280, ImageSet::Scaled, paintPlay});
    images.push_back({"button_red.png", 260, 200, ImageSet::Scaled, rectangleButton(palette::red)});
    images.push_back({"button_green.png", 260, 200, ImageSet::Scaled, rectangleButton(palette::green)});
    images.push_back({"blank.png", 64, 64, ImageSet::Scaled, paintBlank});

    // The symbol's share of the width is given per picture, which lets these buttons differ in
    // size while keeping their proportions.
    images.push_back(
        {"close.png", 140, 140, ImageSet::Scaled, roundWithSymbol(palette::red, IconShapes::cross, 0.5)});
    images.push_back({"resume.png", roundSize, roundSize, ImageSet::Scaled,
                      roundWithSymbol(palette::green, IconShapes::play, 0.5)});
    images.push_back({"menu.png", roundSize, roundSize, ImageSet::Scaled,
                      roundWithSymbol(palette::blue2, IconShapes::menu, 0.5)});
    images.push_back({"facebook.png", roundSize, roundSize, ImageSet::Scaled,
                      roundWithSymbol(palette::purple, IconShapes::share, 0.52)});
    images.push_back({"button_play_custom.png", 300, 300, ImageSet::Scaled,
                      roundWithSymbol(palette::green, IconShapes::play, 0.5)});
    images.push_back({"prev.png", 150, 150, ImageSet::Scaled,
                      roundWithSymbol(palette::blue, IconShapes::chevronLeft, 0.55)});
    images.push_back({"next.png", 150, 150, ImageSet::Scaled,
                      roundWithSymbol(palette::blue, IconShapes::chevronRight, 0.55)});
}

} // namespace assetgen
