/*
 * Keeps a short list of disjoint rectangles to paint again. Each one added is clipped to the
 * output, skipped if an area already holds it, and otherwise merged with whatever it overlaps;
 * only then is the list cut down to its limit by joining pairs. The queries scan that list.
 */
#include "engine/sdl/RepaintAreas.h"

#include <cstdint>
#include <limits>

namespace engine::sdl {
namespace {

std::int64_t areaOf(const SDL_Rect& r) {
    // Widened before multiplying, so that a large area does not overflow int.
    return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect boxAround(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect box;
    SDL_UnionRect(&a, &b, &box);
    return box;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

bool RepaintAreas::add(const SDL_Rect& rect) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &output_, &inside) || holds(inside))
        return false;
    areas_.push_back(inside);
    joinOverlapping();
    while (areas_.size() > kMostAreas)
        joinClosestPair();
    return true;
}

bool RepaintAreas::touches(const SDL_Rect& rect) const {
    for (const SDL_Rect& area : areas_)
        if (SDL_HasIntersection(&area, &rect))
            return true;
    return false;
}

bool RepaintAreas::holds(const SDL_Rect& rect) const {
    for (const SDL_Rect& area : areas_)
        if (contains(area, rect))
            return true;
    return false;
}

double RepaintAreas::share() const {
    const std::int64_t whole = areaOf(output_);
    if (whole <= 0)
        return 0;
    std::int64_t painted = 0;
    // Areas never overlap, so the sum counts no pixel twice.
    for (const SDL_Rect& area : areas_)
        painted += areaOf(area);
    return static_cast<double>(painted) / static_cast<double>(whole);
}

// A joined box may reach rectangles it did not overlap before: join until none overlap.
void RepaintAreas::joinOverlapping() {
    for (bool joined = true; joined;) {
        joined = false;
        // A join erases an element and enlarges another, so both loops stop and the search starts
        // again from the first pair.
        for (std::size_t i = 0; i < areas_.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas_.size() && !joined; ++j)
                if (SDL_HasIntersection(&areas_[i], &areas_[j])) {
                    areas_[i] = boxAround(areas_[i], areas_[j]);
                    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
}

// Needs at least two areas, which add ensures by calling it only above the limit.
void RepaintAreas::joinClosestPair() {
    std::size_t bestI = 0, bestJ = 1;
    std::int64_t leastGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < areas_.size(); ++i)
        for (std::size_t j = i + 1; j < areas_.size(); ++j) {
            // Growth is the pixels the box adds that neither area covers: 10x10 squares at x 0 and
            // 20 in one row share a 30x10 box, so 300 - 200 = 100.
            const std::int64_t growth =
                areaOf(boxAround(areas_[i], areas_[j])) - areaOf(areas_[i]) - areaOf(areas_[j]);
            if (growth < leastGrowth) {
                leastGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    areas_[bestI] = boxAround(areas_[bestI], areas_[bestJ]);
    // bestJ is above bestI, so erasing it leaves the joined box in place.
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    // The new box may now overlap a third area.
    joinOverlapping();
}

} // namespace engine::sdl
