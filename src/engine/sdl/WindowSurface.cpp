/*
 * Hands out the window's surface for direct pixel work once the queued draws are on it, and cuts a
 * rectangle down to what may be touched there.
 */
#include "engine/sdl/WindowSurface.h"

namespace engine::sdl {

SDL_Surface* WindowSurface::flushed(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // The flush comes last in this test, so a renderer drawing into a texture is turned down
    // before its queue is touched.
    if (!window || SDL_GetRenderTarget(renderer) || SDL_RenderFlush(renderer) != 0)
        return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const SDL_PixelFormat* format = surface ? surface->format : nullptr;
    if (!format || format->BytesPerPixel != 4 || format->Rmask != 0x00ff0000u ||
        format->Gmask != 0x0000ff00u || format->Bmask != 0x000000ffu || SDL_MUSTLOCK(surface))
        return nullptr;
    return surface;
}

bool WindowSurface::shownPart(SDL_Renderer* renderer, const SDL_Surface& surface, const SDL_Rect& area,
                              SDL_Rect& shown) {
    // Starting from the whole surface keeps the result inside the pixel memory even when no clip
    // is set.
    shown = SDL_Rect{0, 0, surface.w, surface.h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown))
            return false;
    }
    return SDL_IntersectRect(&area, &shown, &shown);
}

} // namespace engine::sdl
