#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The tutorial's pointing hand; its fingertip is the picture's top-left corner.
class HandPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);
};

} // namespace assetgen
