/*
 * Darkens an area of the window surface in place, as a translucent black laid over it would.
 * darken gets the surface and the visible part of the area from WindowSurface, then darkenRow
 * works through each row, four pixels at a time with SSE2 and singly for the remainder. The vector
 * steps repeat the sum in veiled exactly, so no seam shows where one path takes over from the
 * other.
 */
#include "engine/sdl/OutputVeil.h"

#include "engine/sdl/WindowSurface.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// SDL's blend of a translucent black (its per-surface alpha blitter): d − ⌈d × alpha / 256⌉.
constexpr std::uint32_t veiled(std::uint32_t d, std::uint32_t alpha) {
    // Rounding the loss up means any alpha above 0 takes at least 1 from a channel that is not yet
    // 0, while alpha 0 changes nothing. 200 at alpha 128 becomes 100, and 255 at alpha 255 becomes
    // 0.
    return d - ((d * alpha + 255) >> 8);
}

std::uint32_t darkened(std::uint32_t pixel, std::uint32_t alpha) {
    std::uint32_t out = pixel & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= veiled((pixel >> shift) & 0xffu, alpha) << shift;
    return out;
}

} // namespace

void OutputVeil::darkenRow(std::uint32_t* pixels, int count, Uint8 alpha) {
    int i = 0;
#ifdef __SSE2__
    const __m128i factor = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i up = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto scale = [&](__m128i lanes) {
        // The sum peaks at 255 × 255 + 255 = 65280, which fits an unsigned 16-bit lane; the shift
        // must be the logical one, as an arithmetic shift would read large sums as negative.
        const __m128i taken = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lanes, factor), up), 8);
        return _mm_sub_epi16(lanes, taken);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i low = scale(_mm_unpacklo_epi8(four, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(four, zero));
        const __m128i scaled = _mm_packus_epi16(low, high);
        // Scaling also touched the top byte, so the original one is put back.
        const __m128i kept = _mm_or_si128(_mm_and_si128(four, top), _mm_andnot_si128(top, scaled));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), kept);
    }
#endif
    for (; i < count; ++i)
        pixels[i] = darkened(pixels[i], alpha);
}

bool OutputVeil::darken(SDL_Renderer* renderer, const SDL_Rect& area, Uint8 alpha) {
    SDL_Surface* surface = WindowSurface::flushed(renderer);
    // False tells the caller that nothing was darkened; an area wholly outside the output counts
    // as done.
    if (!surface)
        return false;
    SDL_Rect shown;
    if (!WindowSurface::shownPart(renderer, *surface, area, shown))
        return true; // nothing of it on the output
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        darkenRow(row + shown.x, shown.w, alpha);
    }
    return true;
}

} // namespace engine::sdl
