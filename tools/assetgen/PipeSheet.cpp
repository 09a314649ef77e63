/*
 * Draws three boards of 6 × 6 squares side by side and saves them as one PNG. PipeSheet::write
 * prepares the canvas and moves the origin for each board; drawBoard then lays down the fill, the
 * grid, the pieces of the fixed flows and, on boards without glow, the end images. For each square
 * of a flow, a piece name and a rotation are worked out from its neighbours in the flow, and place
 * paints the result. One Pictures cache serves all three boards and owns the loaded surfaces.
 */
#include "PipeSheet.h"

#include "Canvas.h"
#include "Colour.h"
#include "SurfaceOps.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace assetgen {
namespace {

constexpr int boardSquares = 6;
constexpr double squarePixels = 120;

using Square = std::pair<int, int>; // column, row from the top

// A path in drawing order. Neighbouring entries must share a side, and there must be at least two
// of them, because drawBoard reads sq[1] for the first piece.
struct Flow {
    std::vector<Square> squares;
    Colour colour;
};

// Flows that between them use every piece in every rotation, and a flow of two squares.
const std::vector<Flow>& reviewFlows() {
    // The flows have 12, 10, 12 and 2 squares and together cover all 36 squares once. Their order
    // matters: drawBoard picks the end image from a flow's position in this list.
    static const std::vector<Flow> flows = {
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}},
         Colour::bytes(198, 12, 98)},
        {{{0, 2}, {0, 3}, {0, 4}, {1, 4}, {1, 3}, {1, 2}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
         Colour::bytes(0, 165, 253)},
        {{{3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {3, 4}, {4, 4}, {4, 3}, {3, 3}},
         Colour::bytes(253, 192, 0)},
        {{{0, 5}, {1, 5}}, Colour::bytes(87, 178, 6)},
    };
    return flows;
}

// The sign is that of q - p: 1 when p is the smaller, so compareNumbers(60, 180) is 1.
int compareNumbers(int p, int q) {
    return p < q ? 1 : (p > q ? -1 : 0);
}

// Centres in view coordinates (y upward), as whole numbers, as the board compares them.
std::pair<int, int> centre(const Square& s) {
    // The height is 720, so square (0, 0) has its centre at (60, 660) and the square below it at
    // (60, 540).
    const double h = boardSquares * squarePixels;
    return {static_cast<int>((s.first + 0.5) * squarePixels),
            static_cast<int>(h - (s.second + 0.5) * squarePixels)};
}

// Gives the clockwise turn for a picture that points down at 0: left is 90, up is 180, right is
// 270. Squares that are not direct neighbours fall through to 0.
double rotationTowards(const Square& from, const Square& to) {
    if (to.first == from.first && to.second == from.second + 1)
        return 0;
    if (to.second == from.second && to.first == from.first - 1)
        return 90;
    if (to.first == from.first && to.second == from.second - 1)
        return 180;
    if (to.second == from.second && to.first == from.first + 1)
        return 270;
    return 0;
}

struct Piece {
    std::string name;
    double rotation;
};

// Builds a code from the step into the square and the step out of it, with right and down counted
// as 1. Coming from (4, 0) through (5, 0) to (5, 1) gives "1,0|0,1", a corner turned by 180.
Piece innerPiece(const Square& prev, const Square& here, const Square& next) {
    auto [px, py] = centre(prev);
    auto [x, y] = centre(here);
    auto [nx, ny] = centre(next);
    const std::string code =
        std::to_string(compareNumbers(px, x)) + "," + std::to_string(compareNumbers(y, py)) + "|" +
        std::to_string(compareNumbers(x, nx)) + "," + std::to_string(compareNumbers(ny, y));
    // Each rotation appears twice, once for each direction of travel through the same bend:
    // "0,1|1,0" and "-1,0|0,-1" both join the top and right sides. A code not listed here is a
    // straight run.
    static const std::map<std::string, double> corners = {
        {"0,1|1,0", 0},   {"-1,0|0,-1", 0},   {"-1,0|0,1", 90},  {"0,-1|1,0", 90},
        {"1,0|0,1", 180}, {"0,-1|-1,0", 180}, {"0,1|-1,0", 270}, {"1,0|0,-1", 270}};
    if (auto it = corners.find(code); it != corners.end())
        return {"corner", it->second};
    return {"whole", rotationTowards(here, next)};
}

// Owns the surfaces it hands out, so callers must not destroy them, and a copy of this struct
// would destroy them twice.
struct Pictures {
    std::map<std::string, cairo_surface_t*> byName;
    ~Pictures() {
        for (auto& [name, s] : byName)
            cairo_surface_destroy(s);
    }
    cairo_surface_t* get(const std::string& folder, const std::string& name) {
        const std::string key = folder + "/" + name;
        auto it = byName.find(key);
        if (it != byName.end())
            return it->second;
        // A null result is stored as well, so a picture that failed is not loaded again;
        // cairo_surface_destroy accepts null.
        return byName[key] = SurfaceOps::loadPng(key);
    }
};

// Draws a picture centred on (x, y), turned clockwise, scaled to `width` pixels, tinted and faded.
void place(cairo_t* cr, cairo_surface_t* picture, double x, double y, double rotation, double width,
           const Colour* tint, double opacity) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The tint goes onto a copy because the cached surface is used again for other flows and
    // boards.
    Canvas tinted(w, h);
    cairo_set_source_surface(tinted.cr(), picture, 0, 0);
    cairo_paint(tinted.cr());
    if (tint)
        SurfaceOps::tint(tinted.surface(), *tint);
    cairo_save(cr);
    // With the picture's centre drawn at the origin, the turn and the scale leave it fixed on (x,
    // y). Both axes scale by width / w, so the proportions stay as they are.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotation * M_PI / 180);
    cairo_scale(cr, width / w, width / w);
    cairo_set_source_surface(cr, tinted.surface(), -w / 2.0, -h / 2.0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

bool drawBoard(cairo_t* cr, Pictures& pictures, const std::string& folder, bool glow, std::string* error) {
    const double side = boardSquares * squarePixels;
    for (const char* name : {"board_fill.png", "grid_square.png", "line_end.png"})
        if (!pictures.get(folder, name)) {
            *error = folder + "/" + name + " cannot be read";
            return false;
        }
    // The fill is wider than the squares: 720 * 1.11 * (1 + 60 / 720) is about 866 pixels, some 73
    // beyond each side, which still fits in the 100 pixel gap.
    place(cr, pictures.get(folder, "board_fill.png"), side / 2, side / 2, 0, side * 1.11 * (1 + 60.0 / side),
          nullptr, 1);
    for (int row = 0; row < boardSquares; ++row)
        for (int col = 0; col < boardSquares; ++col)
            place(cr, pictures.get(folder, "grid_square_filled.png"), (col + 0.5) * squarePixels,
                  (row + 0.5) * squarePixels, 0, squarePixels, nullptr, 1);
    const std::string prefix = glow ? "line_glow_" : "line_";
    for (const Flow& flow : reviewFlows()) {
        const auto& sq = flow.squares;
        const size_t last = sq.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            // Both ends point into the flow. In the flow from (0, 5) to (1, 5) the first end gets
            // 270, facing right, and the last gets 270 - 180 = 90, facing left.
            Piece piece = i == 0      ? Piece{"end", rotationTowards(sq[0], sq[1])}
                          : i == last ? Piece{"end", rotationTowards(sq[i - 1], sq[i]) - 180}
                                      : innerPiece(sq[i - 1], sq[i], sq[i + 1]);
            cairo_surface_t* picture = pictures.get(folder, prefix + piece.name + ".png");
            if (!picture) {
                *error = folder + "/" + prefix + piece.name + ".png cannot be read";
                return false;
            }
            place(cr, picture, (sq[i].first + 0.5) * squarePixels, (sq[i].second + 0.5) * squarePixels,
                  piece.rotation, squarePixels, &flow.colour, glow ? 150 / 255.0 : 200 / 255.0);
        }
        if (!glow) {
            // The subtraction works only while flow is a reference into the static vector; a copy
            // made by the loop would have an unrelated address.
            const int colourIndex = static_cast<int>(&flow - reviewFlows().data());
            const std::string endImage = "end_0" +
                                         std::to_string(colourIndex == 0   ? 1
                                                        : colourIndex == 1 ? 3
                                                        : colourIndex == 2 ? 4
                                                                           : 2) +
                                         ".png";
            for (const Square& end : {sq.front(), sq.back()})
                place(cr, pictures.get(folder, endImage), (end.first + 0.5) * squarePixels,
                      (end.second + 0.5) * squarePixels, 0, squarePixels, nullptr, 1);
        }
    }
    return true;
}

} // namespace

bool PipeSheet::write(const std::string& assetsDir, const std::string& outPath, std::string* error) {
    const double side = boardSquares * squarePixels, gap = 100;
    // The sheet is 3 * 720 + 4 * 100 = 2560 pixels wide and 720 + 200 = 920 high. The boards start
    // at x = 100, 920 and 1740.
    Canvas sheet(static_cast<int>(3 * side + 4 * gap), static_cast<int>(side + 2 * gap));
    cairo_t* cr = sheet.cr();
    Colour::bytes(10, 12, 30).use(cr);
    cairo_paint(cr);
    Pictures pictures;
    struct Panel {
        const char* folder;
        bool glow;
    };
    const Panel panels[] = {{"gfx_hd", false}, {"gfx_sd", false}, {"gfx_hd", true}};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, gap + i * (side + gap), gap);
        // The first board that fails ends the run before anything is saved. drawBoard writes its
        // message through error unchecked, so error must not be null.
        const bool ok = drawBoard(cr, pictures, assetsDir + "/" + panels[i].folder, panels[i].glow, error);
        cairo_restore(cr);
        if (!ok)
            return false;
    }
    return sheet.savePng(outPath, error);
}

} // namespace assetgen
