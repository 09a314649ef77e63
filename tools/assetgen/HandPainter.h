#pragma once

#include "ImageSpec.h"

#include <vector>

namespace assetgen {

// The tutorial's pointing hand; its fingertip is the picture's top-left corner.
class HandPainter {
public:
    static void addTo(std::vector<ImageSpec>& images);
};

} // namespace assetgen
