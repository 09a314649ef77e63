/*
 * Sweeps down a rectangle: the top and bottom edges of the clipped marks cut it into bands, each
 * band is walked from left to right, and addRun files covered columns under inside and the gaps
 * between them under outside.
 */
#include "engine/sdl/RectPartition.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {
namespace {

// Adds the columns [left, right) of the band [top, bottom) to parts, growing a part of the band above.
void addRun(std::vector<SDL_Rect>& parts, int left, int right, int top, int bottom) {
    if (right <= left)
        return;
    for (SDL_Rect& part : parts)
        if (part.x == left && part.w == right - left && part.y + part.h == top) {
            part.h += bottom - top;
            return;
        }
    parts.push_back(SDL_Rect{left, top, right - left, bottom - top});
}

} // namespace

RectPartition RectPartition::of(const SDL_Rect& whole, const std::vector<SDL_Rect>& marked) {
    std::vector<SDL_Rect> marks;
    std::vector<int> rows{whole.y, whole.y + whole.h};
    for (const SDL_Rect& m : marked) {
        SDL_Rect inWhole;
        if (!SDL_IntersectRect(&m, &whole, &inWhole))
            continue;
        marks.push_back(inWhole);
        rows.push_back(inWhole.y);
        rows.push_back(inWhole.y + inWhole.h);
    }
    std::sort(rows.begin(), rows.end());
    // Repeated edges would make bands of no height; a whole of height zero leaves one edge, so no
    // band and no parts.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    RectPartition partition;
    std::vector<std::pair<int, int>> runs;
    for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
        const int top = rows[band], bottom = rows[band + 1];
        runs.clear();
        // No mark starts or ends within a band, so each covers it from top to bottom or not at
        // all.
        for (const SDL_Rect& m : marks)
            if (m.y <= top && m.y + m.h >= bottom)
                runs.emplace_back(m.x, m.x + m.w);
        std::sort(runs.begin(), runs.end());
        int column = whole.x;
        for (std::size_t i = 0; i < runs.size();) {
            int left = runs[i].first, right = runs[i].second;
            // Sorted by left edge, runs that overlap or touch merge: 0 to 4 and 4 to 7 become 0 to
            // 7. The maximum matters because a later run may end sooner.
            for (++i; i < runs.size() && runs[i].first <= right; ++i)
                right = std::max(right, runs[i].second);
            addRun(partition.outside, column, left, top, bottom);
            addRun(partition.inside, left, right, top, bottom);
            column = right;
        }
        // Empty when the last run reaches the right edge; addRun then drops it.
        addRun(partition.outside, column, whole.x + whole.w, top, bottom);
    }
    return partition;
}

} // namespace engine::sdl
