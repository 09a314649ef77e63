/*
 * Stores a picture's visible texels as bands of rows and cuts them to a queried rectangle.
 * TexelCoverageBuilder appends bands from top to bottom through addBand, and the search in
 * forEachPiece relies on that order.
 */
#include "engine/sdl/TexelCoverage.h"

#include "engine/sdl/TexelCoverageBuilder.h"

#include <algorithm>

namespace engine::sdl {

void TexelCoverage::addBand(int top, int bottom, std::vector<Run> runs) {
    std::erase_if(runs, [](const Run& r) { return r.kind == Kind::Clear; });
    if (runs.empty())
        return;
    for (const Run& r : runs)
        hasOpaque_ = hasOpaque_ || r.kind == Kind::Opaque;
    // Touching bands with equal runs become one: rows 0 to 16, then 16 to 20, give 0 to 20. A
    // wholly clear band leaves a gap, which keeps its neighbours apart.
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().runs == runs)
        bands_.back().bottom = bottom;
    else
        bands_.push_back(Band{top, bottom, std::move(runs)});
}

TexelCoverage TexelCoverage::of(const Image& rgba) {
    // whole_ keeps its default of true here, matching the single blended band.
    if (!rgba.hasPixels()) {
        TexelCoverage coverage;
        const int w = std::max(rgba.width, 0), h = std::max(rgba.height, 0);
        coverage.bands_.push_back(Band{0, h, {Run{0, w, Kind::Blended}}});
        return coverage;
    }
    TexelCoverageBuilder builder(rgba.width);
    for (int y = 0; y < rgba.height; ++y)
        builder.add(rgba.row(y));
    return builder.finish();
}

void TexelCoverage::forEachPiece(float left, float top, float right, float bottom,
                                 const PieceSink& piece) const {
    // Skips bands that end at or above top: of 0 to 16 and 16 to 32, top 16 starts at the second.
    auto band = std::partition_point(bands_.begin(), bands_.end(),
                                     [&](const Band& b) { return static_cast<float>(b.bottom) <= top; });
    for (; band != bands_.end() && static_cast<float>(band->top) < bottom; ++band) {
        const float y0 = std::max(static_cast<float>(band->top), top);
        const float y1 = std::min(static_cast<float>(band->bottom), bottom);
        for (const Run& run : band->runs) {
            const float x0 = std::max(static_cast<float>(run.left), left);
            const float x1 = std::min(static_cast<float>(run.right), right);
            // Columns 0 to 8 cut to 10 to 20 give x0 10 and x1 8: nothing to draw.
            if (x1 > x0 && y1 > y0)
                piece(x0, y0, x1, y1, run.kind);
        }
    }
}

} // namespace engine::sdl
