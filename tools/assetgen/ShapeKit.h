#pragma once

#include "Colour.h"

#include <cairo.h>
#include <functional>

namespace assetgen {

// Path and effect helpers shared by the painters. Coordinates are the caller's user units.
class ShapeKit {
public:
    using Shape = std::function<void(cairo_t*)>;

    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void circle(cairo_t* cr, double cx, double cy, double r);
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);

    // Paints the blurred coverage of `shape` (which fills or strokes in any colour) in `colour`,
    // moved by (dx, dy): drop shadows and glows. Blur and offsets are in user units.
    static void shadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur,
                       const Colour& colour);
    // Draws `shape` into an offscreen layer and composites it at the given opacity.
    static void layer(cairo_t* cr, const Shape& shape, double opacity = 1.0);

    // Per-pixel painting for pictures defined by a distance field: `shade` returns the straight
    // (not premultiplied) colour at a point in user units; each pixel averages a 4 × 4 grid of samples.
    static void shadePixels(cairo_t* cr, const std::function<Colour(double x, double y)>& shade);

    // A glossy body: vertical gradient of the colour, darker rim, light upper sheen.
    static void glossyFill(cairo_t* cr, const Shape& path, double top, double bottom, const Colour& colour,
                           double rimWidth);
    // Text centred on (cx, cy) in the given font file at the given pixel size, as the current path.
    static void textPath(cairo_t* cr, const char* fontFile, double size, const char* text, double cx,
                         double cy);
    // The user-space scale of the context (how many pixels one unit covers).
    static double unitPixels(cairo_t* cr);
};

} // namespace assetgen
