#pragma once

#include "engine/Texture.h"

#include <SDL.h>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace engine::sdl {

// Rectangles of one texture stretched once to the sizes they are drawn at, for the software renderer:
// a scaled blit there stretches into a scratch surface every time, which costs far more than the copy
// that follows, so a sprite drawn at the same size frame after frame is better kept stretched. The
// stretch is SDL's own (SDL_SoftStretchLinear before any colour, alpha or blending), so the pixels are
// the ones a scaled blit gives. A size is kept the second time it is asked for: one that changes every
// frame (an animated scale) is not worth a texture.
class ScaledCopies {
public:
    // A stretched copy and the parts of it that hold any pixel: an alpha of 0 changes nothing under
    // any blend, so a picture that is mostly clear (a logo, an outline) need not be blitted where it
    // is clear. Parts are bands of rows, each cut to its columns with any pixel, in the copy's pixels.
    struct Stretched {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Rect> visible;
    };

    ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The source rectangle of texture stretched to width x height, or null (not asked for before, too
    // many sizes kept, or no pixels).
    const Stretched* find(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width,
                          int height);
    // Destroys the kept textures (while their renderer exists).
    void destroyAll();

private:
    using Key = std::array<int, 6>;
    static constexpr std::size_t kMostSizes = 8;
    static constexpr std::size_t kMostAsked = 64;
    // Rows per band: small enough to follow a curved outline, large enough to keep blits few.
    static constexpr int kBandRows = 16;
    static Stretched make(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width,
                          int height);
    static std::vector<SDL_Rect> visibleParts(const SDL_Surface& rgba);

    std::map<Key, Stretched> kept_;
    std::set<Key> askedOnce_;
};

} // namespace engine::sdl
