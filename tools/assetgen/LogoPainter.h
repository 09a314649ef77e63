#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The game's logo in its three flying pieces and their glow, the splash picture of the whole logo,
// and the studio's logo for the credits.
class LogoPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);

    // The three pieces share one canvas so that all of them rest at the same centre point.
    static constexpr int logoWidth = 1400, logoHeight = 900;
};

} // namespace assetgen
