/*
 * Sorts the edges, gathers close neighbours into groups with one rounded pixel each, and looks
 * later values up in those groups.
 */
#include "board/PixelEdges.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves go up on both sides of zero: -0.5 becomes 0.
int nearestPixel(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

PixelEdges::PixelEdges(std::vector<float> edges) {
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t end = i + 1;
        double sum = edges[i];
        // Each edge is measured against its neighbour, not the group's first, so a group can span
        // more than a pixel: 10.2, 10.6 and 11.4 join and go to 11.
        while (end < edges.size() && edges[end] - edges[end - 1] < 1.0f)
            sum += edges[end++];
        groups_.push_back({edges[i], edges[end - 1], nearestPixel(sum / static_cast<double>(end - i))});
        i = end;
    }
}

int PixelEdges::at(float edge) const {
    // Works because the groups are sorted and disjoint: the first one ending at or after edge is
    // the only candidate.
    auto found = std::lower_bound(groups_.begin(), groups_.end(), edge,
                                  [](const Group& g, float v) { return g.last < v; });
    if (found != groups_.end() && found->first <= edge)
        return found->pixel;
    return nearestPixel(edge);
}
