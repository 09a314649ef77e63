/*
 * Builds the button symbols from cairo paths laid out around the point (50, 50), using thick round
 * strokes, filled polygons or a mix of both. The two helpers, strokeRound and arrowHead, use up
 * the current path when they paint, so the parts of a symbol can follow one another without being
 * joined by stray lines. Line width, cap, join and fill rule belong to the cairo context and stay
 * set after a symbol is done. Symbols that cut a hole with the even-odd rule therefore put the
 * winding rule back.
 */
#include "IconShapes.h"

#include "FontLibrary.h"
#include "ShapeKit.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double pi = M_PI;

// The point (x, y) lies inside the head, not at its tip: the tip is 0.75 of size ahead and the
// base 0.45 behind. The direction is in radians with y pointing down, so pi / 2 points down and pi
// points left.
void arrowHead(cairo_t* cr, double x, double y, double direction, double size) {
    const double c = std::cos(direction), s = std::sin(direction);
    auto at = [&](double along, double across) {
        cairo_line_to(cr, x + along * c - across * s, y + along * s + across * c);
    };
    // Drops the current point, so that the first cairo_line_to starts the triangle instead of
    // drawing a line to it.
    cairo_new_sub_path(cr);
    at(size * 0.75, 0);
    at(-size * 0.45, size * 0.75);
    at(-size * 0.45, -size * 0.75);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void strokeRound(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

void IconShapes::undo(cairo_t* cr) {
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so the arc runs from the left end (29, 58) over the top to
    // just below the right end. The arrowhead sits at that left start and points down.
    cairo_arc(cr, 54, 58, 25, pi, pi * 2.2);
    strokeRound(cr, 11);
    arrowHead(cr, 29, 62, pi / 2, 20);
}

void IconShapes::reset(cairo_t* cr) {
    const double start = -pi * 0.32, end = pi * 1.22, r = 28;
    cairo_new_path(cr);
    cairo_arc(cr, 50, 52, r, start, end);
    strokeRound(cr, 11);
    // The head is placed on the arc's computed end, about (28.4, 34.2), and turned a quarter
    // circle from the radius, which is the direction of travel there. Changing the radius or end
    // angle moves the head along with the arc.
    arrowHead(cr, 50 + r * std::cos(end), 52 + r * std::sin(end), end + pi / 2, 20);
}

void IconShapes::nextLevel(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 64, 50);
    cairo_line_to(cr, 24, 76);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    // The path is kept for a second pass: the stroke of width 8 adds 4 units around the triangle
    // and rounds its corners. The tip then reaches x = 68 and runs into the bar, which starts at
    // 66.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    ShapeKit::roundedRect(cr, 66, 22, 12, 56, 4);
    cairo_fill(cr);
}

void IconShapes::levelSelect(cairo_t* cr) {
    cairo_new_path(cr);
    // Tiles of 18 at a step of 24 leave gaps of 6 and span 17 to 83, which centres the grid in the
    // box.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            ShapeKit::roundedRect(cr, 17 + col * 24, 17 + row * 24, 18, 18, 4);
    cairo_fill(cr);
}

void IconShapes::home(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 88, 48);
    cairo_line_to(cr, 78, 48);
    cairo_line_to(cr, 78, 84);
    cairo_line_to(cr, 22, 84);
    cairo_line_to(cr, 22, 48);
    cairo_line_to(cr, 12, 48);
    cairo_close_path(cr);
    cairo_rectangle(cr, 42, 60, 16, 24);
    // With the even-odd rule the door rectangle lies inside two outlines and stays empty,
    // whichever way the outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconShapes::help(cairo_t* cr) {
    cairo_new_path(cr);
    ShapeKit::textPath(cr, FontLibrary::roundedBold, 92, "?", 50, 50);
    cairo_fill(cr);
}

void IconShapes::save(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 50, 54);
    strokeRound(cr, 11);
    // The head's tip ends at y = 56 + 0.75 * 26 = 75.5, just above the tray line, whose upper edge
    // is at 82 - 5 = 77. The head also hides the round end of the shaft.
    arrowHead(cr, 50, 56, pi / 2, 26);
    cairo_move_to(cr, 18, 60);
    cairo_line_to(cr, 18, 82);
    cairo_line_to(cr, 82, 82);
    cairo_line_to(cr, 82, 60);
    strokeRound(cr, 10);
}

void IconShapes::settings(cairo_t* cr) {
    cairo_new_path(cr);
    const int teeth = 8;
    const double outer = 40, inner = 31;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = 2 * pi * i / (teeth * 4);
        // Four points make one tooth: two on the outer radius, then two on the inner. Points are
        // pi / 16 apart, so taking off pi / 32 puts the first tooth evenly around angle 0.
        double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        cairo_line_to(cr, 50 + r * std::cos(a - pi / 32), 50 + r * std::sin(a - pi / 32));
    }
    cairo_close_path(cr);
    ShapeKit::circle(cr, 50, 50, 13);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconShapes::sound(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 80);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // Each wave is stroked before the next is begun, because cairo_arc would otherwise draw a line
    // from the end of the first arc to the start of the second.
    cairo_arc(cr, 52, 50, 16, -pi / 4, pi / 4);
    strokeRound(cr, 7);
    cairo_arc(cr, 52, 50, 30, -pi / 4, pi / 4);
    strokeRound(cr, 7);
}

void IconShapes::music(cairo_t* cr) {
    cairo_new_path(cr);
    auto head = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.45);
        cairo_scale(cr, 12, 8.5);
        ShapeKit::circle(cr, 0, 0, 1);
        // The path keeps its tilted, squashed shape after the restore, so only the transform is
        // undone before filling.
        cairo_restore(cr);
        cairo_fill(cr);
    };
    head(30, 74);
    head(70, 66);
    cairo_rectangle(cr, 36, 24, 6, 50);
    cairo_rectangle(cr, 76, 16, 6, 50);
    cairo_fill(cr);
    // The slanted beam covers the tops of both stems: at x = 36 it spans y 22 to 36 over a stem
    // starting at 24, and at x = 82 it spans 12 to 26 over one starting at 16.
    cairo_move_to(cr, 36, 22);
    cairo_line_to(cr, 82, 12);
    cairo_line_to(cr, 82, 26);
    cairo_line_to(cr, 36, 36);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void IconShapes::back(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 50);
    cairo_line_to(cr, 80, 50);
    strokeRound(cr, 13);
    arrowHead(cr, 30, 50, pi, 34);
}

void IconShapes::chevronDown(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 38);
    cairo_line_to(cr, 50, 66);
    cairo_line_to(cr, 78, 38);
    strokeRound(cr, 14);
}

// The mirror image of chevronRight about x = 50, so a change to one needs the same change in the
// other.
void IconShapes::chevronLeft(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 22);
    cairo_line_to(cr, 34, 50);
    cairo_line_to(cr, 60, 78);
    strokeRound(cr, 14);
}

void IconShapes::chevronRight(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 22);
    cairo_line_to(cr, 66, 50);
    cairo_line_to(cr, 40, 78);
    strokeRound(cr, 14);
}

void IconShapes::lock(cairo_t* cr) {
    cairo_new_path(cr);
    // The arc and right leg form one line, the left leg another that ends flush where the arc
    // begins. Both legs stop at y = 48, under the body that starts at 44.
    cairo_arc(cr, 50, 40, 19, pi, 2 * pi);
    cairo_line_to(cr, 69, 48);
    cairo_move_to(cr, 31, 48);
    cairo_line_to(cr, 31, 40);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    ShapeKit::roundedRect(cr, 20, 44, 60, 44, 9);
    // Without this, cairo_arc would join the keyhole to the body's outline with a line.
    cairo_new_sub_path(cr);
    // Runs clockwise from the lower left over the top to the lower right, leaving the bottom open
    // for the flared slot.
    cairo_arc(cr, 50, 61, 7, 0.65 * pi, 2.35 * pi);
    cairo_line_to(cr, 55, 77);
    cairo_line_to(cr, 45, 77);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconShapes::menu(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i)
        ShapeKit::roundedRect(cr, 20, 24 + i * 21, 60, 11, 5.5);
    cairo_fill(cr);
}

void IconShapes::cross(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 28);
    cairo_line_to(cr, 72, 72);
    cairo_move_to(cr, 72, 28);
    cairo_line_to(cr, 28, 72);
    strokeRound(cr, 14);
}

void IconShapes::share(cairo_t* cr) {
    cairo_new_path(cr);
    const double ax = 68, ay = 26, bx = 30, by = 50, cx = 68, cy = 74;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, cx, cy);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The discs are painted last and cover the line ends and the bend.
    ShapeKit::circle(cr, ax, ay, 12);
    ShapeKit::circle(cr, bx, by, 12);
    ShapeKit::circle(cr, cx, cy, 12);
    cairo_fill(cr);
}

void IconShapes::play(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 78, 50);
    cairo_line_to(cr, 34, 78);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 10);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void IconShapes::tick(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 52);
    cairo_line_to(cr, 42, 72);
    cairo_line_to(cr, 80, 28);
    strokeRound(cr, 15);
}

void IconShapes::starMark(cairo_t* cr) {
    cairo_new_path(cr);
    ShapeKit::star(cr, 50, 53, 44, 19, 5, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void IconShapes::plus(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 50, 78);
    // Both bars go into one stroke, so their crossing is painted only once.
    cairo_move_to(cr, 22, 50);
    cairo_line_to(cr, 78, 50);
    strokeRound(cr, 14);
}

} // namespace assetgen
