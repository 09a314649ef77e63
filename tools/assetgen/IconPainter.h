#pragma once

#include "Colour.h"
#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The white icons shown on buttons: light symbols with a soft dark shadow, readable on every
// button colour and dimmed by the game when a button is disabled.
class IconPainter {
public:
    using Shape = void (*)(cairo_t*);

    static void addTo(std::vector<ImageRecipe>& images);
    // Draws a symbol of IconShapes into the square (x, y, size) with its shadow.
    static void drawIcon(cairo_t* cr, Shape shape, double x, double y, double size, const Colour& colour);
};

} // namespace assetgen
