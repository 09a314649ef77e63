/*
 * Draws a translucent rectangle of one colour by repeating a kept strip texture down the part of
 * the area that lies on the output. The strip is remade when too narrow and refilled when the
 * colour changes, so repeated draws of one colour cost only the copies.
 */
#include "engine/sdl/DimStrip.h"

#include "engine/sdl/NativeTexture.h"

#include <algorithm>

namespace engine::sdl {

void DimStrip::destroy() {
    if (strip_)
        SDL_DestroyTexture(strip_);
    strip_ = nullptr;
    width_ = 0;
}

bool DimStrip::prepare(SDL_Renderer* renderer, int width, SDL_Color colour) {
    const Uint32 format = NativeTexture::formatFor(renderer, true);
    // The packing below fits this format alone; for example 16, 32, 48 becomes 0x102030.
    if (format != SDL_PIXELFORMAT_RGB888)
        return false;
    const Uint32 packed = Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
    if (strip_ && width_ >= width && colour_ == packed)
        return true;
    if (!strip_ || width_ < width) {
        destroy();
        strip_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, kRows);
        if (!strip_)
            return false;
        width_ = width;
    }
    // Fills the strip's full width, not just the width asked for, since a later, wider draw may
    // reuse it.
    pixels_.assign(static_cast<std::size_t>(width_) * kRows, packed);
    colour_ = packed;
    return SDL_UpdateTexture(strip_, nullptr, pixels_.data(), width_ * 4) == 0;
}

bool DimStrip::draw(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color colour, Uint8 alpha) {
    SDL_Rect output{0, 0, 0, 0};
    if (SDL_GetRendererOutputSize(renderer, &output.w, &output.h) != 0)
        return false;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &output, &shown))
        return true; // nothing of it on the output
    if (!prepare(renderer, shown.w, colour))
        return false;
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(strip_, alpha);
    for (int top = shown.y; top < shown.y + shown.h; top += kRows) {
        // The last band is cut to the rows left, so the dimming ends at the area's lower edge.
        const int rows = std::min(kRows, shown.y + shown.h - top);
        const SDL_Rect from{0, 0, shown.w, rows};
        const SDL_Rect to{shown.x, top, shown.w, rows};
        SDL_RenderCopy(renderer, strip_, &from, &to);
    }
    return true;
}

} // namespace engine::sdl
