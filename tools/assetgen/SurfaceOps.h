#pragma once

#include "Colour.h"

#include <cairo.h>
#include <string>

namespace assetgen {

// Pixel operations Cairo does not offer, all on premultiplied ARGB32 surfaces.
class SurfaceOps {
public:
    // Three box passes approximate a Gaussian of roughly the given radius.
    static void blur(cairo_surface_t* surface, double radius);
    // Multiplies every pixel by the colour, as a tinted sprite would be shown.
    static void tint(cairo_surface_t* surface, const Colour& colour);
    // For pictures drawn with the lightening blend (destination × (1 + source)): stores each pixel's
    // colour already weighted by its coverage, so that soft edges fade out under that blend too.
    static void weightColourByCoverage(cairo_surface_t* surface);
    // Loaded pictures for the review sheets; nullptr when the file cannot be read. Caller destroys them.
    static cairo_surface_t* loadPng(const std::string& path);
    static cairo_surface_t* loadJpeg(const std::string& path);
};

} // namespace assetgen
