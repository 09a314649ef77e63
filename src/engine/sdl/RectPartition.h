#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// A rectangle of pixels cut into the parts inside any of some marked rectangles and the parts outside
// all of them: none overlapping, together the whole. Bands of rows where the marks change, each cut
// into runs of columns; a part that goes on with the same columns into the next band grows instead.
struct RectPartition {
    std::vector<SDL_Rect> inside, outside;

    static RectPartition of(const SDL_Rect& whole, const std::vector<SDL_Rect>& marked);
};

} // namespace engine::sdl
