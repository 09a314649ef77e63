#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// Every image the game reads, with its full-resolution size and the painter that draws it.
class ImageCatalogue {
public:
    static std::vector<ImageRecipe> all();
};

} // namespace assetgen
