#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The program's icon: a small board with two joined flows, drawn afresh at each size a desktop asks
// for (a window icon and the hicolor theme's sizes), so small sizes stay crisp.
class AppIconPainter {
public:
    static constexpr int sizes[] = {16, 32, 48, 64, 128, 256};
    static void addTo(std::vector<ImageRecipe>& images);
};

} // namespace assetgen
