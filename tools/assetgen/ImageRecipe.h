#pragma once

#include <cairo.h>
#include <functional>
#include <string>

namespace assetgen {

// Where an image lives: in both resolution sets, or once in the shared folder at its own pixel size.
enum class ImageSet { Scaled, Shared };

// Draws one picture in full-resolution pixel units on a context already scaled to the output size.
using Painter = std::function<void(cairo_t* cr, double width, double height)>;

struct ImageRecipe {
    std::string name; // file name, ".png" or ".jpg"
    int width = 0;    // full-resolution size
    int height = 0;
    ImageSet set = ImageSet::Scaled;
    Painter paint;
    // Drawn by the game with the lightening blend; see SurfaceOps::weightColourByCoverage.
    bool lightening = false;

    bool isJpeg() const { return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0; }
    // The low-resolution set is half size, rounded up so that a picture never shrinks below half.
    static int halfSize(int fullSize) { return (fullSize + 1) / 2; }
};

} // namespace assetgen
