/*
 * Turns a font into one page image and the text file that describes it. The glyphs are measured
 * into cells, the cells are packed to find their places and the page height, each glyph is drawn
 * into its cell, and the image and the description are saved in that order. The list of cells
 * carries all state between these steps: measuring fills in sizes and origins, packing adds
 * positions, and drawing and writing only read them.
 */
#include "BitmapFontBuilder.h"

#include "Canvas.h"
#include "FontLibrary.h"
#include "SurfaceOps.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace assetgen {
namespace {

constexpr int pageWidth = 1024;
// Free pixels kept between cells and along the page edges, so that scaled sampling does not pick
// up a neighbouring glyph.
constexpr int cellGap = 2;

struct GlyphCell {
    unsigned code = 0;
    unsigned long index = 0;
    cairo_text_extents_t ink{};
    int width = 0, height = 0;    // cell size in the page, effect included
    int originX = 0, originY = 0; // where the pen origin lies inside the cell
    int x = 0, y = 0;             // cell position in the page
    int advance = 0;
};

// Room added around a glyph's ink, in pixels, to hold its effect.
struct Padding {
    int left, top, right, bottom;
};

// An outline grows equally on all sides, so size 5 gives 6 pixels each. A shadow falls to the
// lower right, so size 5 gives 6 on the left and top but 16 on the right and bottom. The extra
// pixel leaves room for soft edges.
Padding paddingFor(const BitmapFontBuilder::Style& style) {
    const int e = static_cast<int>(std::ceil(style.effectSize));
    switch (style.effect) {
    case BitmapFontBuilder::Effect::Outline:
        return {e + 1, e + 1, e + 1, e + 1};
    case BitmapFontBuilder::Effect::Shadow:
        return {e + 1, e + 1, e * 3 + 1, e * 3 + 1};
    default:
        return {1, 1, 1, 1};
    }
}

// Two bytes are enough for codes below 0x800, which covers the character set. For example 0xE9
// becomes 0xC3 0xA9.
std::string utf8(unsigned code) {
    std::string s;
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
    return s;
}

// The size sits in the font matrix and the other matrix is identity, so extents come out in
// pixels. The caller must destroy the result, also when its status is an error.
cairo_scaled_font_t* makeScaledFont(cairo_font_face_t* face, double size) {
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted outlines and unrounded metrics: the glyphs are scaled freely by the game.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
    cairo_font_options_destroy(options);
    return font;
}

std::vector<GlyphCell> measure(cairo_scaled_font_t* font, const Padding& pad) {
    std::vector<GlyphCell> cells;
    for (unsigned code = 0; code < 256; ++code) {
        if (!BitmapFontBuilder::inCharacterSet(code))
            continue;
        std::string text = utf8(code);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // With a null glyph pointer cairo allocates the array, which has to be freed on both
        // paths. A character that does not map to exactly one glyph is left out of the font.
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), static_cast<int>(text.size()), &glyphs,
                                             &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS ||
            count != 1) {
            cairo_glyph_free(glyphs);
            continue;
        }
        GlyphCell cell;
        cell.code = code;
        cell.index = glyphs[0].index;
        cairo_glyph_free(glyphs);
        // Index 0 is the font's missing-glyph shape. The two spaces are kept regardless, since
        // they matter for their advance.
        if (cell.index == 0 && code != 32 && code != 160)
            continue; // the font has no such character
        cairo_glyph_t g{cell.index, 0, 0};
        cairo_scaled_font_glyph_extents(font, &g, 1, &cell.ink);
        cell.advance = static_cast<int>(std::lround(cell.ink.x_advance));
        // Rounding outwards to whole pixels keeps all the ink inside. A bearing of 3.2 and a width
        // of 40.5 give 3 to 44, so 41 pixels; with shadow size 5 the cell is 41 + 6 + 16 = 63
        // wide.
        const int inkLeft = static_cast<int>(std::floor(cell.ink.x_bearing));
        const int inkTop = static_cast<int>(std::floor(cell.ink.y_bearing));
        const int inkRight = static_cast<int>(std::ceil(cell.ink.x_bearing + cell.ink.width));
        const int inkBottom = static_cast<int>(std::ceil(cell.ink.y_bearing + cell.ink.height));
        // A glyph without ink gets an empty cell, which packing and drawing skip, but its advance
        // still reaches the description.
        if (cell.ink.width <= 0 || cell.ink.height <= 0) {
            cell.width = cell.height = 0;
        } else {
            cell.width = inkRight - inkLeft + pad.left + pad.right;
            cell.height = inkBottom - inkTop + pad.top + pad.bottom;
        }
        // Continuing that example, the pen origin lies at 6 - 3 = 3. Cairo's y axis points down,
        // so ink above the baseline has a negative top: at -64 the baseline is 6 + 64 = 70 pixels
        // down the cell.
        cell.originX = pad.left - inkLeft;
        cell.originY = pad.top - inkTop;
        cells.push_back(cell);
    }
    return cells;
}

// Shelf packing, tallest first; returns the page height: the shelves' and no more (a page is held in
// memory whole while a label of it is shown, and every renderer takes sides of any size).
int pack(std::vector<GlyphCell>& cells) {
    // Sorting pointers lets positions be written into the cells while the list itself stays in
    // code order. The list must not grow while they are in use.
    std::vector<GlyphCell*> order;
    for (GlyphCell& c : cells)
        order.push_back(&c);
    // A stable sort keeps equal heights in code order, so the layout is the same on every run.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
    int x = cellGap, y = cellGap, shelf = 0;
    for (GlyphCell* c : order) {
        if (c->width == 0)
            continue;
        // A cell that would not leave the gap at the right edge opens a new shelf: at x 970 a
        // width of 60 needs 1032 of 1024 pixels. The next shelf starts below the tallest cell of
        // this one.
        if (x + c->width + cellGap > pageWidth) {
            x = cellGap;
            y += shelf + cellGap;
            shelf = 0;
        }
        c->x = x;
        c->y = y;
        x += c->width + cellGap;
        shelf = std::max(shelf, c->height);
    }
    return y + shelf + cellGap;
}

void drawGlyph(cairo_t* page, cairo_scaled_font_t* font, const GlyphCell& cell,
               const BitmapFontBuilder::Style& style) {
    if (cell.width == 0)
        return;
    Canvas canvas(cell.width, cell.height);
    cairo_t* cr = canvas.cr();
    cairo_set_scaled_font(cr, font);
    cairo_glyph_t g{cell.index, static_cast<double>(cell.originX), static_cast<double>(cell.originY)};
    if (style.effect == BitmapFontBuilder::Effect::Shadow) {
        // The shadow has a surface of its own so that the blur touches nothing else. For size 5 it
        // is moved 5 right and 6.5 down, blurred by 4 and laid under the glyph at 0.7 opacity.
        Canvas shadow(cell.width, cell.height);
        cairo_set_scaled_font(shadow.cr(), font);
        cairo_glyph_t moved{cell.index, g.x + style.effectSize, g.y + style.effectSize * 1.3};
        cairo_glyph_path(shadow.cr(), &moved, 1);
        cairo_set_source_rgba(shadow.cr(), 0, 0, 0, 1);
        cairo_fill(shadow.cr());
        SurfaceOps::blur(shadow.surface(), style.effectSize * 0.8);
        cairo_set_source_surface(cr, shadow.surface(), 0, 0);
        cairo_paint_with_alpha(cr, 0.7);
    }
    cairo_glyph_path(cr, &g, 1);
    if (style.effect == BitmapFontBuilder::Effect::Outline) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on the edge, so twice the size leaves the full size visible outside.
        // The inner half is covered by the white fill, which is why the path is preserved and the
        // fill comes last.
        cairo_set_line_width(cr, style.effectSize * 2);
        cairo_set_source_rgba(cr, 0.05, 0.06, 0.16, 1);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_source_surface(page, canvas.surface(), cell.x, cell.y);
    cairo_paint(page);
}

// Writes one char line per cell, so the count matches the lines that follow. The advance leaves
// out the padding, so effects may overlap the next glyph without widening the text.
std::string fntText(const std::string& name, const BitmapFontBuilder::Style& style,
                    const cairo_font_extents_t& metrics, const Padding& pad,
                    const std::vector<GlyphCell>& cells, int pageHeight) {
    const int lineHeight = static_cast<int>(std::lround(metrics.height));
    const int base = static_cast<int>(std::lround(metrics.ascent));
    std::ostringstream out;
    out << "info face=\"" << name << "\" size=" << static_cast<int>(style.pixelSize)
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad.top << ","
        << pad.right << "," << pad.bottom << "," << pad.left << " spacing=" << cellGap << "," << cellGap
        << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << name << ".png\"\n";
    out << "chars count=" << cells.size() << "\n";
    for (const GlyphCell& c : cells) {
        // Offsets place the cell's top-left corner relative to the pen at the top of the line.
        out << "char id=" << c.code << " x=" << c.x << " y=" << c.y << " width=" << c.width
            << " height=" << c.height << " xoffset=" << -c.originX << " yoffset=" << base - c.originY
            << " xadvance=" << c.advance << " page=0 chnl=15\n";
    }
    return out.str();
}

} // namespace

bool BitmapFontBuilder::build(const Style& style, const std::string& folder, const std::string& name,
                              std::string* error) {
    cairo_font_face_t* face = FontLibrary::face(style.fontFile);
    if (!face) {
        *error = style.fontFile + ": cannot be read as a font";
        return false;
    }
    cairo_scaled_font_t* font = makeScaledFont(face, style.pixelSize);
    // Cairo returns an error object rather than null, so the status has to be checked, and the
    // object is destroyed even then.
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        *error = style.fontFile + ": " + cairo_status_to_string(cairo_scaled_font_status(font));
        cairo_scaled_font_destroy(font);
        return false;
    }
    const Padding pad = paddingFor(style);
    std::vector<GlyphCell> cells = measure(font, pad);
    // Packing must come before the page is created, as it decides the page height, and before
    // drawing, which reads the positions.
    const int pageHeight = pack(cells);
    cairo_font_extents_t metrics;
    cairo_scaled_font_extents(font, &metrics);

    Canvas page(pageWidth, pageHeight);
    for (const GlyphCell& cell : cells)
        drawGlyph(page.cr(), font, cell, style);
    // Nothing below needs the font, and releasing it here covers the early returns that follow.
    cairo_scaled_font_destroy(font);
    if (!page.savePng(folder + "/" + name + ".png", error))
        return false;
    std::ofstream out(folder + "/" + name + ".fnt", std::ios::binary);
    out << fntText(name, style, metrics, pad, cells, pageHeight);
    // Closing flushes the buffer, so a late write error is visible in the check below. A file that
    // could not be opened fails the same check.
    out.close();
    if (!out) {
        *error = folder + "/" + name + ".fnt: write failed";
        return false;
    }
    return true;
}

} // namespace assetgen
