/*
 * Draws the program's icon and registers it once per entry in sizes, as app_icon_16.png and so on.
 * The painter works in fractions of the side length, so one function serves every size. It paints
 * a rounded tile first and then two flows, whose cells together fill the nine squares of the
 * board.
 */
#include "AppIconPainter.h"

#include "Colour.h"
#include "ShapeKit.h"

#include <string>

namespace assetgen {
namespace {

// On a 3 x 3 board: a flow from the top left round to the centre, and one along the bottom right.
void paintFlow(cairo_t* cr, double cell, const Colour& colour, std::initializer_list<std::pair<int, int>> path) {
    auto centre = [cell](int i) { return cell * (i + 0.5); };
    colour.use(cr);
    cairo_set_line_width(cr, cell * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bool first = true;
    for (auto [x, y] : path) {
        if (first)
            cairo_move_to(cr, centre(x), centre(y));
        else
            cairo_line_to(cr, centre(x), centre(y));
        first = false;
    }
    cairo_stroke(cr);
    // The two end cells get dots wider than the line, 0.72 of a cell against 0.38. The path must
    // hold at least one cell, since its first and last entries are read here.
    for (auto end : {*path.begin(), *(path.end() - 1)}) {
        ShapeKit::circle(cr, centre(end.first), centre(end.second), cell * 0.36);
        cairo_fill(cr);
    }
}

void paintIcon(cairo_t* cr, double s, double) {
    ShapeKit::roundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.18);
    palette::night.use(cr);
    // The path is kept so that the rim can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.04);
    palette::cyan.use(cr);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, s * 0.14, s * 0.14);
    // The board takes 0.72 of the side with a margin of 0.14 around it; at 256 pixels a cell is
    // 61.44 wide.
    const double cell = s * 0.72 / 3;
    paintFlow(cr, cell, palette::red, {{0, 0}, {2, 0}, {2, 1}, {1, 1}});
    paintFlow(cr, cell, palette::gold, {{0, 1}, {0, 2}, {2, 2}});
    cairo_restore(cr);
}

} // namespace

void AppIconPainter::addTo(std::vector<ImageRecipe>& images) {
    for (int size : sizes)
        images.push_back({"app_icon_" + std::to_string(size) + ".png", size, size, ImageSet::Shared, paintIcon});
}

} // namespace assetgen
