#include "HandPainter.h"

#include "Colour.h"
#include "ShapeKit.h"

#include <cmath>

namespace assetgen {
namespace {

// The hand in its own frame: the index finger points up the negative y axis from the origin.
void handPath(cairo_t* cr) {
    ShapeKit::roundedRect(cr, -28, 0, 56, 200, 28);    // index finger
    ShapeKit::roundedRect(cr, -40, 120, 170, 170, 56); // palm
    ShapeKit::roundedRect(cr, 22, 110, 50, 110, 25);   // middle finger, curled
    ShapeKit::roundedRect(cr, 66, 124, 48, 100, 24);   // ring finger
    ShapeKit::roundedRect(cr, 106, 140, 42, 90, 21);   // little finger
    cairo_save(cr);
    cairo_translate(cr, -40, 200);
    cairo_rotate(cr, 0.7);
    ShapeKit::roundedRect(cr, -24, -70, 48, 120, 24); // thumb
    cairo_restore(cr);
    ShapeKit::roundedRect(cr, -30, 272, 170, 60, 16); // cuff
}

void paintHand(cairo_t* cr, double, double) {
    auto placed = [](cairo_t* g, const ShapeKit::Shape& body) {
        cairo_save(g);
        // The fingertip, the top of the index finger's rounded end, lands near the corner.
        cairo_translate(g, 22, 6);
        cairo_rotate(g, -0.45);
        cairo_scale(g, 0.88, 0.88);
        body(g);
        cairo_restore(g);
    };
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            placed(g, [](cairo_t* h) {
                handPath(h);
                cairo_fill(h);
            });
        },
        8, 12, 10, palette::black.withAlpha(0.5));
    // Each part outlined on its own so that the curled fingers read as separate.
    placed(cr, [](cairo_t* h) {
        cairo_set_line_width(h, 7);
        cairo_set_line_join(h, CAIRO_LINE_JOIN_ROUND);
        handPath(h);
        Colour::bytes(70, 80, 110).use(h);
        cairo_stroke(h);
        handPath(h);
        cairo_pattern_t* glove = cairo_pattern_create_linear(-40, 0, 150, 300);
        palette::white.addStop(glove, 0);
        Colour::bytes(214, 222, 240).addStop(glove, 1);
        cairo_set_source(h, glove);
        cairo_fill(h);
        cairo_pattern_destroy(glove);
        ShapeKit::roundedRect(h, -30, 272, 170, 60, 16);
        palette::cyan.shade(-0.2).use(h);
        cairo_fill(h);
    });
}

} // namespace

void HandPainter::addTo(std::vector<ImageRecipe>& images) {
    images.push_back({"hand.png", 300, 380, ImageSet::Scaled, paintHand});
}

} // namespace assetgen
