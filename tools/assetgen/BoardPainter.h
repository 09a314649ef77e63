#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The board frame (a dark glass fill and a lit outline) and the two grid squares.
class BoardPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);

    // The frame pictures are 1.11 times the board rectangle; the rectangle's part of them.
    static constexpr int frameSize = 888;
    static constexpr double frameInset = 44;
};

} // namespace assetgen
