/*
 * Turns symbol shapes into white icon pictures with a soft shadow. addTo pairs file names with
 * shapes and registers a painter for each; when that painter runs, it calls drawIcon, which can
 * also place a symbol at any position, size and colour.
 */
#include "IconPainter.h"

#include "IconShapes.h"
#include "ShapeKit.h"

namespace assetgen {
namespace {

constexpr int iconSize = 140;

// Shape and margin are captured by value because the painter runs after this call has returned. At
// width 140 and margin 12 the symbol gets 140 - 24 = 116 pixels.
Painter iconPainter(IconPainter::Shape shape, double margin) {
    return [shape, margin](cairo_t* cr, double w, double) {
        IconPainter::drawIcon(cr, shape, margin, margin, w - 2 * margin, palette::white);
    };
}

} // namespace

void IconPainter::drawIcon(cairo_t* cr, Shape shape, double x, double y, double size, const Colour& colour) {
    // Shapes are drawn in a frame of 100 units, so a size of 116 scales by 1.16. The shadow and
    // the symbol share this closure, which keeps their outlines aligned.
    auto symbol = [&](cairo_t* g) {
        cairo_save(g);
        cairo_translate(g, x, y);
        cairo_scale(g, size / 100, size / 100);
        shape(g);
        cairo_restore(g);
    };
    // The shadow goes first so that it lies beneath the symbol, and its measures grow with the
    // size.
    ShapeKit::shadow(cr, symbol, 0, size * 0.03, size * 0.04, palette::black.withAlpha(0.5));
    cairo_save(cr);
    colour.use(cr);
    symbol(cr);
    cairo_restore(cr);
}

void IconPainter::addTo(std::vector<ImageRecipe>& images) {
    struct Entry {
        const char* name;
        Shape shape;
    };
    const Entry icons[] = {{"undo.png", IconShapes::undo},
                           {"reset.png", IconShapes::reset},
                           {"next_level.png", IconShapes::nextLevel},
                           {"level_select.png", IconShapes::levelSelect},
                           {"home.png", IconShapes::home},
                           {"help.png", IconShapes::help},
                           {"save.png", IconShapes::save},
                           {"settings.png", IconShapes::settings},
                           {"sfx.png", IconShapes::sound},
                           {"music.png", IconShapes::music},
                           {"prev_screen.png", IconShapes::back}};
    for (const Entry& e : icons)
        images.push_back({e.name, iconSize, iconSize, ImageSet::Scaled, iconPainter(e.shape, 12)});
    // These two differ in picture size and have their own margins, leaving 84 of 100 and 168 of
    // 200 pixels for the symbol.
    images.push_back({"arrow_down.png", 100, 100, ImageSet::Scaled, iconPainter(IconShapes::chevronDown, 8)});
    images.push_back({"locked.png", 200, 200, ImageSet::Scaled, iconPainter(IconShapes::lock, 16)});
}

} // namespace assetgen
