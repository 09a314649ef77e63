/*
 * Paints the grid squares and the two layers of the board frame, and registers them as recipes.
 * The squares share one routine for their edge lines, and the frame layers share one rounded path,
 * so fill and outline coincide. The painters are handed over as functions and receive the
 * picture's size when called.
 */
#include "BoardPainter.h"

#include "Colour.h"
#include "ShapeKit.h"

namespace assetgen {
namespace {

constexpr int squareSize = 247;

// Each square draws half of every grid line on its own edges, so neighbours make whole lines.
void paintGridLines(cairo_t* cr, double s, double alpha) {
    const double half = 2.5;
    palette::white.withAlpha(alpha).use(cr);
    cairo_rectangle(cr, 0, 0, s, half);
    cairo_rectangle(cr, 0, s - half, s, half);
    cairo_rectangle(cr, 0, half, half, s - 2 * half);
    cairo_rectangle(cr, s - half, half, half, s - 2 * half);
    cairo_fill(cr);
}

void paintGridSquare(cairo_t* cr, double s, double) {
    paintGridLines(cr, s, 0.20);
}

void paintGridSquareFilled(cairo_t* cr, double s, double) {
    // The radius exceeds the distance to a corner, about 0.71 of the side, so the fade runs on
    // into the corners. The opacity falls from 0.13 in the middle to about 0.083 halfway along an
    // edge.
    cairo_pattern_t* fill = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s * 0.75);
    palette::white.addStop(fill, 0, 0.13);
    palette::white.addStop(fill, 1, 0.06);
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one taken at
    // creation.
    cairo_pattern_destroy(fill);
    // Fainter lines, as the translucent pipe lies over them.
    paintGridLines(cr, s, 0.11);
}

// The inset of 44 on each side leaves 800 of the 888 units for the board; the margin gives the
// halo room.
void boardPath(cairo_t* cr, double s) {
    const double in = BoardPainter::frameInset;
    ShapeKit::roundedRect(cr, in, in, s - 2 * in, s - 2 * in, 34);
}

void paintBoardFill(cairo_t* cr, double s, double) {
    boardPath(cr, s);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, s);
    Colour::bytes(24, 34, 72).addStop(fill, 0, 0.80);
    Colour::bytes(8, 12, 32).addStop(fill, 1, 0.86);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// Lightens what lies beneath: a bright rim with a soft cyan halo on both sides of it.
void paintBoardOutline(cairo_t* cr, double s, double) {
    // The zero offsets keep the halo centred on the edge. It is painted first so that the narrow
    // bright rim stays sharp on top.
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            boardPath(g, s);
            cairo_set_line_width(g, 16);
            cairo_stroke(g);
        },
        0, 0, 16, palette::cyan.withAlpha(0.55));
    boardPath(cr, s);
    cairo_set_line_width(cr, 5);
    Colour::bytes(190, 230, 255).withAlpha(0.95).use(cr);
    cairo_stroke(cr);
}

} // namespace

void BoardPainter::addTo(std::vector<ImageRecipe>& images) {
    images.push_back({"grid_square.png", squareSize, squareSize, ImageSet::Scaled, paintGridSquare});
    images.push_back(
        {"grid_square_filled.png", squareSize, squareSize, ImageSet::Scaled, paintGridSquareFilled});
    images.push_back({"board_fill.png", frameSize, frameSize, ImageSet::Scaled, paintBoardFill});
    images.push_back({"board_outline.png", frameSize, frameSize, ImageSet::Scaled, paintBoardOutline, true});
}

} // namespace assetgen
