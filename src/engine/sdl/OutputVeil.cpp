#include "engine/sdl/OutputVeil.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// x / 255 rounded, for x up to 255 × 255, without a division.
constexpr std::uint32_t divideBy255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

std::uint32_t darkened(std::uint32_t pixel, std::uint32_t keep) {
    std::uint32_t out = pixel & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= divideBy255(((pixel >> shift) & 0xffu) * keep) << shift;
    return out;
}

} // namespace

void OutputVeil::darkenRow(std::uint32_t* pixels, int count, Uint8 keep) {
    int i = 0;
#ifdef __SSE2__
    const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto scale = [&](__m128i lanes) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i low = scale(_mm_unpacklo_epi8(four, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(four, zero));
        const __m128i scaled = _mm_packus_epi16(low, high);
        const __m128i kept = _mm_or_si128(_mm_and_si128(four, top), _mm_andnot_si128(top, scaled));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), kept);
    }
#endif
    for (; i < count; ++i)
        pixels[i] = darkened(pixels[i], keep);
}

bool OutputVeil::darken(SDL_Renderer* renderer, const SDL_Rect& area, Uint8 alpha) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || SDL_GetRenderTarget(renderer))
        return false;
    // What the renderer has queued lands on the pixels first.
    if (SDL_RenderFlush(renderer) != 0)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const SDL_PixelFormat* format = surface ? surface->format : nullptr;
    if (!format || format->BytesPerPixel != 4 ||
        (format->Rmask | format->Gmask | format->Bmask) != 0x00ffffffu)
        return false;
    SDL_Rect shown{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown))
            return true;
    }
    if (!SDL_IntersectRect(&area, &shown, &shown))
        return true; // nothing of it on the output
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    const auto keep = static_cast<Uint8>(255 - alpha);
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        darkenRow(row + shown.x, shown.w, keep);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

} // namespace engine::sdl
