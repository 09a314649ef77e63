/*
 * Joins two rectangles by taking the outermost edges of both, so an empty one still pulls the
 * result to its origin.
 */
#include "engine/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
