#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// Glossy rectangular and round button backgrounds, the toggles, and the image buttons that carry
// their own symbol (close, resume, menu, share, play, the level arrows).
class ButtonPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);

    // Full-resolution sizes: rectangles are stretched as nine-slice pictures (corners within a third
    // of each side); round buttons keep their own size.
    static constexpr int rectangleWidth = 450, rectangleHeight = 200;
    static constexpr int roundSize = 200;
};

} // namespace assetgen
