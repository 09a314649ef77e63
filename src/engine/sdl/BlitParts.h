#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// The rectangles a kept copy is blitted in, and how. The picture is cut into bands of rows and each
// band into runs of columns: clear ones are left out (an alpha of 0 changes nothing under any blend),
// opaque ones may be copied without blending (for alpha 255 SDL's row copy gives what its blend gives,
// at about half the work, and a large panel or photograph is mostly opaque), the rest is blended. A
// run too short to be worth a blit of its own goes with the blended ones; a part that goes on with the
// same columns into the next band grows instead.
struct BlitParts {
    struct Part {
        SDL_Rect rect;
        bool opaque; // every pixel of alpha 255
    };

    // Of an RGBA32 surface. byColour: for the multiply blend's source, whose alpha is 0 throughout, so
    // that a pixel changes nothing where its colour is black and no pixel is opaque.
    static std::vector<Part> of(const SDL_Surface& rgba, bool byColour);

    // Rows per band: small enough to follow a curved outline, large enough to keep blits few.
    static constexpr int kBandRows = 16;
    // Columns a clear run inside a band, or an opaque one, needs to be blitted apart from the rest: a
    // blit costs about what blending 150 pixels does.
    static constexpr int kLeastRun = 32;
};

} // namespace engine::sdl
