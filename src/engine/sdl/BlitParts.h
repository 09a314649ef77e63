#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// The rectangles a kept copy is blitted in, and how. The picture is cut into bands of rows and each
// band into runs of columns: clear ones are left out (an alpha of 0 changes nothing under any blend);
// opaque ones may be copied without blending (for alpha 255 SDL's row copy gives what its blend gives,
// at about half the work, and a large panel or photograph is mostly opaque); runs of one alpha
// throughout (the middle of a translucent panel or board) may be faded as one, from the copy without
// its alpha, by SDL's per-surface alpha blitter, which works two pixels at a time where its per-pixel
// one works one (the two round differently, by 2/255 at most); the rest is blended pixel by pixel. A
// run too short to be worth a blit of its own goes with the blended ones; a part that goes on with the
// same columns into the next band grows instead.
struct BlitParts {
    struct Part {
        SDL_Rect rect;
        Uint8 alpha; // of every pixel of the part: 255 opaque, 0 where they differ
        bool opaque() const { return alpha == 255; }
        bool even() const { return alpha != 0 && alpha != 255; }
    };

    // Of an RGBA32 surface. byColour: for the multiply blend's source, whose alpha is 0 throughout, so
    // that a pixel changes nothing where its colour is black and no pixel is opaque.
    static std::vector<Part> of(const SDL_Surface& rgba, bool byColour);

    // Rows per band: small enough to follow a curved outline, large enough to keep blits few.
    static constexpr int kBandRows = 16;
    // Columns a clear run inside a band, or one of one alpha, needs to be blitted apart from the rest:
    // a blit costs about what blending 150 pixels does.
    static constexpr int kLeastRun = 32;
};

} // namespace engine::sdl
