#pragma once

#include "Colour.h"
#include "ImageRecipe.h"
#include "Random.h"

#include <vector>

namespace assetgen {

// The deep-space backdrops (landscape pictures the game rotates for portrait) and the planets.
class SpacePainter {
public:
    struct PlanetLook {
        Colour base, band, atmosphere;
        int bands = 0;
        int craters = 0;
        double tilt = 0;
    };

    static void addTo(std::vector<ImageRecipe>& images);
    // A shaded planet lit from the upper left; used by the logo too.
    static void drawPlanet(cairo_t* cr, double cx, double cy, double r, const PlanetLook& look,
                           Random& random);
    // Stars and nebulae over a dark gradient, filling (0, 0, w, h).
    static void drawStarfield(cairo_t* cr, double w, double h, Random& random, const Colour& nebulaA,
                              const Colour& nebulaB, int stars);
};

} // namespace assetgen
