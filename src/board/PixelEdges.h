#pragma once

#include <vector>

// Edges of tiles along one axis, moved to whole pixels together: edges less than a pixel apart (the
// right edge of one tile and the left edge of the next, which their sums of floats, or tiles a little
// larger than their step, keep from matching exactly) become one edge at the rounded middle of the
// group, so tiles that meet share a pixel boundary and never overlap or leave a gap on the grid.
class PixelEdges {
public:
    explicit PixelEdges(std::vector<float> edges);

    // The whole pixel an edge given to the constructor goes to (other values: the nearest pixel).
    int at(float edge) const;

private:
    struct Group {
        float first, last;
        int pixel;
    };
    std::vector<Group> groups_; // in order along the axis
};
