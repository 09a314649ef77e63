#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// Frames, plates and panels of the screens: dialog frame, dark bands, the stats box, the pause panel,
// the menu's lit band, the level banner, level plates, pack faces, level tiles, page dots and slider.
class PanelPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);
};

} // namespace assetgen
