/*
 * Converts a surface to the pixel layout of the software renderer's window before uploading it as
 * a texture. formatFor picks that layout, and fromSurface uploads the surface unchanged when there
 * is none to prefer or it already matches.
 */
#include "engine/sdl/NativeTexture.h"

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

Uint32 NativeTexture::formatFor(SDL_Renderer* renderer, bool opaque) {
    SDL_RendererInfo info;
    // SDL_PIXELFORMAT_UNKNOWN stands for no preference; a failed query is treated like a renderer
    // that is not software.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 output = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (output == SDL_PIXELFORMAT_RGB888 && opaque)
        return SDL_PIXELFORMAT_RGB888;
    // The alpha-carrying twin of the output's layout: the fast blitters want the same colour masks.
    if (output == SDL_PIXELFORMAT_RGB888 || output == SDL_PIXELFORMAT_ARGB8888)
        return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_UNKNOWN;
}

SDL_Texture* NativeTexture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    if (!surface)
        return nullptr;
    const Uint32 format = formatFor(renderer, opaque);
    if (format == SDL_PIXELFORMAT_UNKNOWN || surface->format->format == format)
        return SDL_CreateTextureFromSurface(renderer, surface);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, format, 0));
    // A failed conversion costs only speed: the surface is uploaded in its own layout instead.
    return converted ? SDL_CreateTextureFromSurface(renderer, converted.get())
                     : SDL_CreateTextureFromSurface(renderer, surface);
}

} // namespace engine::sdl
