#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The 600 × 600 card behind the picture of a solved board, the share overlay drawn over it, and the
// one-pixel veil image; all live in the shared folder at their own pixel size.
class SharePainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);
};

} // namespace assetgen
