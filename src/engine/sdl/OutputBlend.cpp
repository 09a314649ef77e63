/*
 * Blends a rectangle of an RGBA picture straight into the window surface's pixels. blend checks
 * the rectangle, obtains the surface and its visible part from WindowSurface, and hands each
 * visible row to blendRow. That takes four pixels at a time with SSE2 and leaves the rest, or the
 * whole row without SSE2, to blended. Both paths must use the same arithmetic, or the last pixels
 * of a row would differ in shade from their neighbours.
 */
#include "engine/sdl/OutputBlend.h"

#include "engine/sdl/WindowSurface.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// x × y / 255 for bytes, as SDL's blitters approximate it.
constexpr std::uint32_t timesBy255ths(std::uint32_t x, std::uint32_t y) {
    // For 128 × 255, v is 32641 and the result 128. The largest sum, for 255 × 255, is 65280, so
    // the same steps fit the unsigned 16-bit lanes in blendRow.
    const std::uint32_t v = x * y + 1;
    return (v + (v >> 8)) >> 8;
}

std::uint32_t blended(std::uint32_t under, const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    std::uint32_t out = under & 0xff000000u;
    // Window pixels hold blue lowest, the picture red first.
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 16 - 8 * channel;
        const std::uint32_t d = (under >> shift) & 0xffu;
        // A picture value of 200 at alpha 128 over 100 gives 100 + 49 = 149.
        out |= std::min<std::uint32_t>(255, timesBy255ths(rgba[channel], a) + timesBy255ths(d, 255 - a))
               << shift;
    }
    return out;
}

} // namespace

void OutputBlend::blendRow(std::uint32_t* out, const std::uint8_t* rgba, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto times = [&](__m128i x, __m128i y) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(x, y), one);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    // Two pixels in 16-bit lanes: the picture's turned to the window's order (blue first), each
    // channel mixed by the picture's alpha.
    auto mix = [&](__m128i picture, __m128i under) {
        // Swaps lanes 0 and 2 of each pixel, red and blue, and leaves alpha in lane 3, where the
        // next shuffle copies it to all four lanes.
        picture = _mm_shufflehi_epi16(_mm_shufflelo_epi16(picture, _MM_SHUFFLE(3, 0, 1, 2)),
                                      _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(picture, _MM_SHUFFLE(3, 3, 3, 3)),
                                                  _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_add_epi16(times(picture, alpha), times(under, _mm_sub_epi16(full, alpha)));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = mix(_mm_unpacklo_epi8(picture, zero), _mm_unpacklo_epi8(under, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(picture, zero), _mm_unpackhi_epi8(under, zero));
        // The two products add up to at most 510, and packing saturates at 255 just as std::min
        // does in blended.
        const __m128i mixed = _mm_packus_epi16(low, high);
        // The top byte comes from the window pixel and the three colours from the mix.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_and_si128(under, top), _mm_andnot_si128(top, mixed)));
    }
#endif
    for (; i < count; ++i)
        out[i] = blended(out[i], rgba + 4 * i);
}

bool OutputBlend::blend(SDL_Renderer* renderer, const Image& picture, const SDL_Rect& source, SDL_Point to) {
    // Pixels are read without further checks below, so the rectangle must lie wholly inside the
    // picture.
    if (!picture.hasPixels() || source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
        source.x + source.w > picture.width || source.y + source.h > picture.height)
        return false;
    SDL_Surface* surface = WindowSurface::flushed(renderer);
    if (!surface)
        return false;
    SDL_Rect shown;
    if (!WindowSurface::shownPart(renderer, *surface, SDL_Rect{to.x, to.y, source.w, source.h}, shown))
        return true; // nothing of it on the output
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so rows are stepped through a
        // byte pointer.
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // Clipping moves the start in the picture by as much as on the output: with source at 0,0,
        // to.x 10 and shown.x 15, reading starts at column 5. Two rows down in a picture 100 wide,
        // that is byte (200 + 5) × 4 = 820.
        const std::size_t from =
            (static_cast<std::size_t>(source.y + y - to.y) * static_cast<std::size_t>(picture.width) +
             static_cast<std::size_t>(source.x + shown.x - to.x)) *
            4;
        blendRow(row + shown.x, picture.pixels.data() + from, shown.w);
    }
    return true;
}

} // namespace engine::sdl
