#pragma once

#include "ImageRecipe.h"

#include <vector>

namespace assetgen {

// The pictures a flow is drawn with: the end dots of the 16 colours, the white pipe pieces and their
// glows and light rims, the glow around an end, the hint mark and the circle under the finger.
class FlowPainter {
public:
    static void addTo(std::vector<ImageRecipe>& images);

    // Fraction of a square the pipe covers across, shared with the pipe review sheet.
    static constexpr double pipeWidthOfSquare = 0.36;
    // The light rim on either side of a pipe, as a fraction of the pipe's width.
    static constexpr double rimOfPipeWidth = 0.14;
};

} // namespace assetgen
